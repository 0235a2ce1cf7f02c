#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tremvik need.
# Does nothing when all of them are already installed.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6 libssl3
    libbenchmark-dev libxxhash-dev
    fonts-wine fonts-dejavu-core
    openssl ca-certificates
    python3
    libmorfologik-stemming-java
    hunspell hunspell-pl myspell-eo
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or install these packages first): ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
