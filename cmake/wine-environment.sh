# The Wine environment of this project, one for every user of Wine: the test programs' emulator
# (cmake/wine-emulator), the end-to-end tests (tests/e2e/windows/wine-e2e) and the start-up
# benchmark (bench/startup-wine/measure). Sourced by them (bash) after WINEPREFIX is set.
#
# Sets wine and wineserver (the 64-bit programs themselves), WINEDEBUG and WINEDLLOVERRIDES, and
# defines:
#   wine_create_prefix          creates WINEPREFIX afresh with the settings that tests need
#   wine_warm_server SECONDS    starts the prefix's wineserver, kept SECONDS after its last client
#   wine_stop_server            ends the prefix's wineserver and every Wine process of the prefix
#   start_virtual_display DIR   starts Xvfb on a free display and exports DISPLAY (xvfb_pid)
#   stop_virtual_display        ends that Xvfb by its process id

export WINEPREFIX="${WINEPREFIX:?WINEPREFIX must be set before sourcing wine-environment.sh}"
export WINEDEBUG=-all
# No .NET or Internet Explorer installers on the first start of a prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Debian's "wine" script warns about a missing 32-bit Wine on every start: use wine64 itself.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64 || command -v wine)"
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

xvfb_pid=""

wine_create_prefix() {
    timeout 30 "$wineserver" -k </dev/null >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    if ! timeout 180 "$wine" wineboot -i </dev/null >/dev/null 2>&1; then
        echo "wine-environment: wineboot failed for $WINEPREFIX" >&2
        return 1
    fi
    # Without a window manager Wine otherwise waits 2 s on every window close.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
    # A crash must fail the test, not open a dialog that waits for a click.
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
    timeout 60 "$wineserver" -w </dev/null >/dev/null 2>&1 || true
}

# Wine starts its wineserver and helper processes from the first program of a session, and they
# inherit that program's stdio: were that CTest's pipe, CTest would wait for them as long as the
# server lives. So the server is started beforehand, with a finite persistence and no stdio.
wine_warm_server() {
    "$wineserver" "-p${1:?seconds}" </dev/null >/dev/null 2>&1
}

wine_stop_server() {
    timeout 30 "$wineserver" -k </dev/null >/dev/null 2>&1 || true
}

# Xvfb on a free display (-displayfd), never a fixed number; -noreset, or the server resets when
# its last client leaves and the next one to connect at that moment fails. The display number is
# read with a deadline. DIR: a folder of the caller's for the pipe.
start_virtual_display() {
    local fifo="${1:?folder}/displayfd" number="" descriptor
    mkfifo "$fifo"
    # Opened for reading and writing, so that neither side's open waits for the other.
    exec {descriptor}<>"$fifo"
    Xvfb -displayfd "$descriptor" -noreset -nolisten tcp -screen 0 1280x1024x24 \
        </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 15 -u "$descriptor" number || true
    exec {descriptor}<&-
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "wine-environment: Xvfb did not report a display within 15 seconds" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

stop_virtual_display() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
