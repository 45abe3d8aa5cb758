#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only those missing.
set -euo pipefail

paquets=(
  g++ cmake ninja-build make pkg-config valgrind ccache
  # The linker the builds use when it is there: much quicker than the default on large links.
  lld
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
  locales
  qt6-translations-l10n
  # The end-to-end test: an X server of its own and a window manager.
  xvfb openbox
  # Its keyboard test presses keys on the X server.
  libxtst-dev
  # The fuzzing targets, which make test compiles: clang and its runtime, libFuzzer included.
  clang libclang-rt-dev
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# The number-text tests read and write numbers under a locale with a decimal comma.
locale_virgule() { locale -a 2>/dev/null | grep -qiE '^fr_FR\.utf-?8$'; }
installe_locale_virgule() {
  locale_virgule && return 0
  echo "Generating the fr_FR.UTF-8 locale"
  if grep -qE '^[# ]*fr_FR\.UTF-8 UTF-8' /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i -E 's/^[# ]*(fr_FR\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  else
    echo "fr_FR.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installing: ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

installe_locale_virgule
