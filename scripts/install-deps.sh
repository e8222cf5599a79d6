#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Packages already installed are skipped; apt-get update runs at most once.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  cups cups-client cups-bsd libcups2-dev poppler-utils locales
  xvfb xauth openbox x11-utils
  clang libclang-rt-14-dev
  libharfbuzz-dev libfontconfig-dev libfribidi-dev libicu-dev
  fonts-droid-fallback fonts-noto-color-emoji
  fonts-noto-core fonts-noto-cjk fonts-urw-base35
  libdeflate-dev libpng-dev zlib1g-dev qpdf time qt6-svg-dev
  man-db groff-base bsdextrautils desktop-file-utils appstream file lintian dpkg-dev
  qt6-l10n-tools qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
