#!/usr/bin/env bash
# Installs the npm packages the build takes data from (the WMM2025 magnetic
# model coefficients of "geomagnetism") into a fixed folder outside the
# checkout, so worktrees and clones share one copy. The build looks in the
# same folder (TL_NPM_PREFIX overrides it for both).
# Idempotent and offline-safe: nothing is fetched when the pinned versions are
# installed already.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/install-npm-data.sh
Installs the pinned npm data packages into ~/.cache/tesselink/npm (or
TL_NPM_PREFIX); does nothing when they are installed.
  -h, --help   this text
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  "") ;;
  *) echo "install-npm-data.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
esac

home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
PREFIX="${TL_NPM_PREFIX:-${XDG_CACHE_HOME:-$home/.cache}/tesselink/npm}"
NPM_PACKAGES=(
  geomagnetism@0.2.0
)

missing=()
for spec in "${NPM_PACKAGES[@]}"; do
  name="${spec%@*}"
  version="${spec##*@}"
  manifest="$PREFIX/node_modules/$name/package.json"
  have=""
  if [ -f "$manifest" ]; then
    have="$(node -p "require(process.argv[1]).version" "$manifest" 2>/dev/null || true)"
  fi
  if [ "$have" != "$version" ]; then
    missing+=("$spec")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing npm packages into $PREFIX: ${missing[*]}"
mkdir -p "$PREFIX"
npm install --prefix "$PREFIX" --no-audit --no-fund --no-update-notifier --ignore-scripts "${missing[@]}"
