#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and demo the client.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  g++ cmake ninja-build pkg-config ccache openssl python3 \
  qt6-base-dev qt6-webengine-dev libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev libzip-dev \
  fonts-dejavu-core fonts-liberation fonts-liberation2 xvfb xauth x11-utils x11-xkb-utils libxtst6 libxi6 libx11-dev libxtst-dev libxi-dev libxcb1-dev libxcb-xinput-dev openbox xdotool imagemagick poppler-utils >/dev/null
