# Sourced by the set-up scripts: install_missing WHAT PACKAGE... installs the Debian packages that
# are not installed yet (through sudo when not root), saying "Installing WHAT: ..."; nothing when
# every one is there.
install_missing() {
  local what=$1 p sudo=""
  shift
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing $what: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
