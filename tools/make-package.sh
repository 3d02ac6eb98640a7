#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source and binary packages from the tree as Debian does:
# an upstream tarball of the tree, unpacked and built by dpkg-buildpackage
# with the rules in debian/, then checks them with lintian and the build log
# with blhc (every compiler and linker call got Debian's flags).
# usage: tools/make-package.sh [BUILD_DIR]   (default build-package; written
# there: zingzingpom_VERSION.orig.tar.xz, the .dsc, .debian.tar.xz, the .debs,
# .buildinfo, .changes and the build log .build). DEB_BUILD_OPTIONS is passed
# on (nocheck, parallel=N, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
bash tools/install-deps.sh --package
# tools/install-deps.sh must bring every Build-Depends of debian/control.
dpkg-checkbuilddeps

name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version#*:} && upstream=${upstream%-*}
# The upstream tarball is the tree without debian/, as `git archive` makes a
# release (.gitattributes: export-ignore): a release serves every
# distribution, and the Debian source package brings debian/ itself. It is
# made the same way every time, so a second build gets the same source package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
mkdir -p "$build"
build=$(realpath "$build")
rm -rf "${build:?}/$name-$upstream" "$build/${name}"_* "$build/${name}"-dbgsym_*
bash tools/tree-files.sh | grep -zv '^debian/' |
  tar --create --null --files-from=- --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
    --numeric-owner --mode=u+rw,go=rX --transform="s|^|$name-$upstream/|" |
  xz -6 >"$build/${name}_$upstream.orig.tar.xz"
tar -xf "$build/${name}_$upstream.orig.tar.xz" -C "$build"
bash tools/tree-files.sh | grep -z '^debian/' | tar --create --null --files-from=- | tar -x -C "$build/$name-$upstream"

# The build's own output is kept, and shown only when it fails.
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
log=$build/${name}_${version#*:}_$arch.build
(cd "$build/$name-$upstream" && dpkg-buildpackage -us -uc) >"$log" 2>&1 ||
  { tail -n 100 "$log"; echo "make-package: dpkg-buildpackage failed, its whole log: $log" >&2; exit 1; }
rm -rf "${build:?}/$name-$upstream"

changes=$build/${name}_${version#*:}_$arch.changes
deb=$build/${name}_${version#*:}_$arch.deb
echo "written in $build:" "$(cd "$build" && echo "${name}"_* "${name}"-dbgsym_*)"
dpkg-deb --field "$deb" Package Version Section Depends
# Errors and warnings fail the build. Each note that is left is named with
# the reason it stays, and a note not named here fails too. The package as
# it is leaves none on Debian 12.
declare -A why=(
  [missing-explanation-for-repacked-upstream-tarball]="a +ds version over upstream's own tarball: nothing was taken out to explain"
)
lintian_args=(--fail-on error,warning --display-info --pedantic)
# Debian 12's lintian knows the policy only up to 4.6.2 and warns of any
# newer Standards-Version; the package follows 4.7.2.
policy=$(sed -n 's/^Standards-Version: *//p' debian/control)
if ! grep -Eq "\"version\" *: *\"$policy(\.0)?\"" /usr/share/lintian/data/debian-policy/releases.json; then
  lintian_args+=(--suppress-tags newer-standards-version)
  echo "lintian: newer-standards-version left out: this lintian does not know policy $policy yet"
fi
notes=$(lintian "${lintian_args[@]}" "$changes") || { echo "$notes"; echo "make-package: lintian failed" >&2; exit 1; }
unexplained=0
# A note reads "I: PACKAGE[ source]: TAG [CONTEXT]".
while read -r line; do
  [[ $line =~ ^[A-Z]:\ [^:]+:\ ([^ ]+) ]] || continue
  tag=${BASH_REMATCH[1]}
  echo "lintian: $line: ${why[$tag]:-no reason given in tools/make-package.sh}"
  [[ -n ${why[$tag]:-} ]] || unexplained=1
done <<<"$notes"
[[ $unexplained -eq 0 ]] || exit 1
[[ -n $notes ]] || echo "lintian: no tag at all"
# The compiler makes position-independent programs by default, which
# dpkg-buildflags leaves to it; bindnow is asked for in debian/rules. CMake's
# progress lines are not compiler calls: in a parallel build a call can come
# lines after its own, and blhc would take the line for a build that hides
# its flags. Every compiler call itself is still checked.
blhc --bindnow --ignore-line '\[\s*\d+%\] Building (C|CXX) object .*' "$log"
echo "blhc: every compiler and linker call has Debian's flags"
