# SPDX-License-Identifier: MIT
# The version is set once, in project(VERSION); the release notes in NEWS and
# the Debian changelog name it again, as their readers want, and the build
# stops when either names another.

function(zzp_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reads the release notes in NEWS as the metadata's <release> entries: sets
# ZZP_RELEASE_DATE and ZZP_METAINFO_RELEASES. The newest release must be the
# version the project is built as.
function(zzp_read_release_notes news)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${news}")
  file(READ "${news}" text)
  if(text MATCHES ";")
    message(FATAL_ERROR "NEWS: a semicolon would split its line in two here")
  endif()
  file(STRINGS "${news}" lines ENCODING UTF-8)
  set(releases "")
  set(version "")
  set(note "")
  # A sentinel release line closes the last release like any other.
  list(APPEND lines "end (0000-00-00)")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9.]+|end) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      set(next_version ${CMAKE_MATCH_1})
      set(next_date ${CMAKE_MATCH_2})
      if(version)
        string(APPEND releases "        <li>${note}</li>\n      </ul></description>\n    </release>\n")
      elseif(NOT next_version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "NEWS: the newest release is ${next_version}, the project is ${PROJECT_VERSION}")
      else()
        set(ZZP_RELEASE_DATE ${next_date} PARENT_SCOPE)
      endif()
      set(version ${next_version})
      set(note "")
      if(NOT version STREQUAL "end")
        string(APPEND releases "    <release version=\"${version}\" date=\"${next_date}\">\n      <description><ul>\n")
      endif()
    elseif(version AND line MATCHES "^- (.*)$")
      if(note)
        string(APPEND releases "        <li>${note}</li>\n")
      endif()
      zzp_xml_escape("${CMAKE_MATCH_1}" note)
    elseif(version AND line MATCHES "^  (.*)$")
      zzp_xml_escape("${CMAKE_MATCH_1}" more)
      string(APPEND note " ${more}")
    endif()
  endforeach()
  string(STRIP "${releases}" releases)
  set(ZZP_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

# The upstream version a Debian version packages: the epoch ("1:") and the
# Debian revision ("-1", "-1~bpo12+1") go, and so does a repacked tarball's
# mark ("+ds", "+dfsg2"); a candidate before a release ("1.0~rc1") packages
# that release's version.
function(zzp_debian_upstream_version debian_version out)
  if(NOT debian_version MATCHES "^([0-9]+:)?([0-9][^ :]*)-[^- :]+$")
    message(FATAL_ERROR "debian/changelog: not a Debian version: ${debian_version}")
  endif()
  string(REGEX REPLACE "\\+(ds|dfsg)[0-9.]*$" "" upstream "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "~.*$" "" upstream "${upstream}")
  set(${out} "${upstream}" PARENT_SCOPE)
endfunction()

# The newest entry of the Debian changelog, "zingzingpom (VERSION) ...", must
# package the version the project is built as. A tarball without debian/ (a
# release, or another distribution's packaging) has nothing to check.
function(zzp_check_debian_version changelog)
  if(NOT EXISTS "${changelog}")
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(STRINGS "${changelog}" first LIMIT_COUNT 1)
  if(NOT first MATCHES "^zingzingpom \\(([^ )]+)\\) ")
    message(FATAL_ERROR "debian/changelog: its first line names no Debian version: ${first}")
  endif()
  zzp_debian_upstream_version("${CMAKE_MATCH_1}" upstream)
  if(NOT upstream STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog: the newest entry packages ${upstream}, the project is ${PROJECT_VERSION}")
  endif()
endfunction()
