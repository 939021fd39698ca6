# shellcheck shell=bash
# The words that this project's shell scripts share, sourced by each of them (bash, after
# `set -euo pipefail`). Every message starts with the name of the script that speaks.
#
#   say MESSAGE...                        "NAME: MESSAGE" on standard output
#   fail MESSAGE...                       "NAME: FAILED: MESSAGE" on standard error; exit status 1
#                                         (first the script's function on_failure, if it has one:
#                                         a screenshot, a log)
#   poll_until SECONDS COMMAND...         runs COMMAND every 50 ms until it succeeds (status 0) or
#                                         SECONDS have passed (status 1)
#   wait_until SECONDS WHAT COMMAND...    the same, failing the script at the deadline ("timed out
#                                         after SECONDS seconds waiting for WHAT")
#   process_running PID                   the process exists and has not ended (a zombie has)
#   package_installed PACKAGE             dpkg has the Debian package PACKAGE installed
#   build_fact FOLDER NAME                prints APPLYLIC_NAME of the build folder FOLDER (its
#                                         build-facts.env, written by CMake); fails when it has none
#   project_version                       prints the version of the top CMakeLists.txt's project()
#
# and sets script_name (the speaking script's file name) and repository_root (the checkout's top
# folder, absolute).

script_name="$(basename "$0")"
repository_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

say() {
    echo "$script_name: $*"
}

fail() {
    echo "$script_name: FAILED: $*" >&2
    if declare -F on_failure >/dev/null; then
        on_failure || true
    fi
    exit 1
}

poll_until() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

wait_until() {
    local seconds="$1" what="$2"
    shift 2
    poll_until "$seconds" "$@" || fail "timed out after $seconds seconds waiting for $what"
}

process_running() {
    local status
    status="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    # The state follows the command's name, which stands in parentheses.
    status="${status##*) }"
    [ "${status%% *}" != Z ]
}

package_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

build_fact() {
    local folder="$1" name="APPLYLIC_$2"
    [ -f "$folder/build-facts.env" ] ||
        fail "$folder is not a configured build folder (it has no build-facts.env)"
    # In a subshell: the facts of one build folder never leak into the script.
    (
        # shellcheck disable=SC1091
        . "$folder/build-facts.env"
        [ -n "${!name:-}" ] || fail "$folder/build-facts.env names no $name: configure the build again"
        printf '%s\n' "${!name}"
    )
}

project_version() {
    local version
    version="$(tr '\n' ' ' <"$repository_root/CMakeLists.txt" |
        sed -n -E 's/.*project\([^)]*[[:space:]]VERSION[[:space:]]+([0-9][0-9.]*).*/\1/p')"
    [ -n "$version" ] || fail "the top CMakeLists.txt's project() names no VERSION"
    printf '%s\n' "$version"
}
