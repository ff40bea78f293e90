#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those that are missing,
# so that a second run costs a dpkg query and nothing more. The browser tests load pages in
# headless Chromium and parse scripts with acorn; their pages come from three documentation
# packages. With --bench, also what the benchmarks measure with: GNU time, the Go minify and npm.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgl-dev
    qt6-svg-dev
    libjpeg62-turbo-dev libacl1-dev libattr1-dev
    libbenchmark-dev libhwy-dev
    clang-format
    dpkg-dev desktop-file-utils appstream lintian devscripts
    acl attr bindfs btrfs-progs xfsprogs
    fonts-dejavu-core fonts-liberation2 fonts-urw-base35
    qt6-translations-l10n
    chromium chromium-driver python3-selenium nodejs node-acorn
    python3.11-doc git-doc debian-reference-en
)

# npm often comes with a Node.js from elsewhere (NodeSource's bundles it and conflicts with Debian's).
if [[ ${1:-} == --bench ]]; then
    packages+=(time minify)
    command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
