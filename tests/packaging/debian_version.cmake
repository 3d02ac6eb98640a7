# SPDX-License-Identifier: MIT
# The Debian versions that package upstream 1.0, and those that do not: the
# configure's check reads each from a changelog's first line as it reads
# debian/changelog, and passes over a tree without one.
# usage: cmake -DRELEASE_NOTES=packaging/release_notes.cmake -DWORK=DIR -P debian_version.cmake
cmake_minimum_required(VERSION 3.25)
include(${RELEASE_NOTES})
set(PROJECT_VERSION 1.0)

set(packages_1_0 1.0-1 1.0-12 1.0+ds-1 1.0+dfsg2-3 1.0~rc1-1 1.0~rc1+ds-1 1:1.0-1 1:1.0-1~bpo12+1 2:1.0+ds-1+deb12u1)
set(others 1.1-1 1.0.1-1 10-1 1.0rc1-1 1.0+git20260101-1 0.9~1.0-1)
foreach(version IN LISTS packages_1_0 others)
  zzp_debian_upstream_version(${version} upstream)
  if(version IN_LIST packages_1_0 AND NOT upstream STREQUAL "1.0")
    message(SEND_ERROR "${version} packages upstream 1.0, not ${upstream}")
  elseif(version IN_LIST others AND upstream STREQUAL "1.0")
    message(SEND_ERROR "${version} does not package upstream 1.0")
  endif()
endforeach()

# The whole check, on a changelog's first line and on none.
file(WRITE ${WORK}/changelog "zingzingpom (1:1.0~rc1+ds-1~bpo12+1) bookworm-backports; urgency=medium\n")
zzp_check_debian_version(${WORK}/changelog)
zzp_check_debian_version(${WORK}/no-such-folder/changelog)
