# SPDX-License-Identifier: MIT
# Each target sees only the headers of what it links. Headers are included by
# their path from the top of the tree ("core/game.h"), so the top itself is no
# target's include path: instead each target gets a folder of its own in the
# build tree that holds links to just its own source folders or files, under
# the same paths. Including a header of a layer the target does not link then
# fails to compile.
#
# zzp_headers(TARGET PUBLIC|PRIVATE PATH...)  PATH: a folder or a file, from
# the top of the tree.
function(zzp_headers target scope)
  set(root "${PROJECT_BINARY_DIR}/headers/${target}")
  foreach(path IN LISTS ARGN)
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
