#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: does nothing when all of them are present.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/install-deps.sh
Installs the Debian packages the build, the program and the tests need (with
sudo when not root) and the npm data packages; does nothing when they are
present.
  -h, --help   this text
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  "") ;;
  *) echo "install-deps.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
esac

PACKAGES=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # libraries
  libimgui-dev libglfw3-dev libtinyxml2-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libeigen3-dev libcurl4-openssl-dev libssl-dev libminizip-dev zlib1g-dev libstb-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libudev-dev libx11-dev libgl-dev libegl-dev
  # display and GL for running under Xvfb
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
  # fonts
  fonts-dejavu-core
  fonts-roboto-unhinted fonts-font-awesome
  # test peers
  socat python3 python3-numpy python3-scipy lrzsz geographiclib-tools zip
  libgeographiclib-dev
  # typing into the native file dialogs in user-path tests
  xdotool
  # the field-strength query's HTTPS test server gets a self-signed certificate
  openssl
  # npm data packages (scripts/install-npm-data.sh)
  nodejs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Some nodejs builds carry npm themselves and conflict with Debian's npm
# package: ask for that package only when no npm is on the path.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$(dirname "$0")/install-npm-data.sh"
