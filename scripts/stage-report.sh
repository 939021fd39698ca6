# Sourced by the stages of scripts/test-all. A stage that cannot run here, wholly or in part (not
# root, no display), says why and exits 0; under test-all the reason also goes to the summary
# that ends the run, through the file named by APPLYLIC_STAGE_REPORT (one line per skip: the
# stage, "skipped" or "part-skipped", the reason, separated by tabs).

# stage_skipped STAGE REASON: the whole stage does not run here.
stage_skipped() {
    echo "$1: $2; skipped"
    if [ -n "${APPLYLIC_STAGE_REPORT:-}" ]; then
        printf '%s\tskipped\t%s\n' "$1" "$2" >>"$APPLYLIC_STAGE_REPORT"
    fi
}

# part_skipped STAGE REASON: the stage runs, but one part of it does not.
part_skipped() {
    echo "$1: $2; skipped"
    if [ -n "${APPLYLIC_STAGE_REPORT:-}" ]; then
        printf '%s\tpart-skipped\t%s\n' "$1" "$2" >>"$APPLYLIC_STAGE_REPORT"
    fi
}
