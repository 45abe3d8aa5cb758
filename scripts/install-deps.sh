#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only those missing.
set -euo pipefail

paquets=(
  g++ cmake ninja-build make pkg-config valgrind ccache
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
  qt6-translations-l10n
  # The end-to-end test: an X server of its own and a window manager.
  xvfb openbox
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installing: ${manquants[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
