#!/usr/bin/env bash
# The kill sweep: an economy run of the game (the daily gift, a free spin, a paid spin, a purchase and a staked
# quick match, as `--autoplay --autoplay-economy` plays them) is stopped at every 50th frame, once by SIGKILL and
# once by SIGTERM, and started again on what it left. The coins the next run has must be those the run's own
# ledger gives before or after the flow that was under way at that frame (between flows: after the last one),
# never less and never a prize twice.
#
#   tests/kill_sweep.sh [--all] [--stride N] [--jobs N] [--seed N] path/to/velmora
#
# By default only the frames in and around each flow are swept (what CI runs); --all sweeps every 50th frame of
# the whole run. Prints one line per stop and FAIL lines for coins outside the ledger; exits 1 on any failure.
set -euo pipefail

stride=50
jobs=4
seed=3
all=0
while [ $# -gt 1 ]; do
  case "$1" in
    --all) all=1; shift ;;
    --stride) stride=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "kill_sweep: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 [--all] [--stride N] [--jobs N] [--seed N] path/to/velmora" >&2; exit 2; }
exe=$1
command -v sqlite3 >/dev/null || { echo "kill_sweep: needs the sqlite3 command (scripts/install-deps.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game finds its data beside itself; no outside setting may move it or the stored progress.
unset VELMORA_ASSETS VELMORA_DATA_DIR
run=(--headless --autoplay --autoplay-economy --mode 0 --overs 1 --autoplay-matches 1 --seed "$seed")

stored_coins() { sqlite3 "$1/progress.db" "SELECT value FROM kv WHERE key = 'Coins';"; }

# The run played to its end gives the ledger: "first last before after" per flow.
mkdir "$work/whole"
"$exe" "${run[@]}" --data-dir "$work/whole" >"$work/whole/out" 2>"$work/whole/err"
start=$(sed -n 's/.*economy: starting balance \([0-9-]*\).*/\1/p' "$work/whole/err" | head -n 1)
sed -n 's/.*economy: flow .*: frames \([0-9]*\)-\([0-9]*\), balance \([0-9-]*\) -> \([0-9-]*\).*/\1 \2 \3 \4/p' \
  "$work/whole/err" >"$work/flows"
frames=$(sed -n 's/^velmora: ran \([0-9]*\) frames.*/\1/p' "$work/whole/out")
[ -n "$start" ] && [ -n "$frames" ] || { echo "kill_sweep: the whole run printed no ledger" >&2; exit 1; }
[ "$(wc -l <"$work/flows")" -ge 5 ] || { echo "kill_sweep: the whole run has fewer than five flows" >&2; exit 1; }
[ "$(stored_coins "$work/whole")" = "$(tail -n 1 "$work/flows" | cut -d' ' -f4)" ] ||
  { echo "kill_sweep: the whole run's stored coins differ from its ledger" >&2; exit 1; }
echo "whole run: $frames frames, starting balance $start, flows (first last before after):"
cat "$work/flows"

# The frames to stop at.
if [ "$all" -eq 1 ]; then
  seq "$stride" "$stride" "$frames" >"$work/points"
else
  while read -r first last _ _; do
    from=$(((first - stride) / stride * stride))
    [ "$from" -ge "$stride" ] || from=$stride
    seq "$from" "$stride" $((last + stride))
  done <"$work/flows" | sort -n -u | awk -v end="$frames" '$1 <= end' >"$work/points"
fi

# One stop: the run ended by the signal during frame N, then a start of the game on what it left.
stop_once() {
  local n=$1 signal=$2 dir="$work/$2_$1"
  mkdir "$dir"
  local status=0 wanted=0
  "$exe" "${run[@]}" --data-dir "$dir" "--$signal-at" "$n" >"$dir/out" 2>&1 || status=$?
  # SIGKILL ends the process by the signal; SIGTERM ends it in order, saving on the way out.
  [ "$signal" = kill ] && wanted=137
  if [ "$status" -ne "$wanted" ]; then
    echo "FAIL: $signal at frame $n: the run ended with status $status, not $wanted: $(tail -n 3 "$dir/out" | tr '\n' ' ')"
    rm -rf "$dir"
    return
  fi
  "$exe" --headless --frames 2 --data-dir "$dir" >/dev/null 2>&1
  local coins
  coins=$(stored_coins "$dir")
  local accepted
  accepted=$(awk -v n="$n" -v start="$start" '
    { first[NR] = $1; last[NR] = $2; before[NR] = $3; after[NR] = $4 }
    END {
      settled = start
      for (i = 1; i <= NR; i++) {
        if (n >= first[i] && n <= last[i]) { print before[i], after[i]; exit }
        if (last[i] < n) settled = after[i]
      }
      print settled
    }' "$work/flows")
  local verdict=FAIL
  for a in $accepted; do [ "$coins" = "$a" ] && verdict=ok; done
  echo "$verdict: $signal at frame $n: coins $coins, the ledger allows $accepted"
  rm -rf "$dir"
}
export -f stop_once stored_coins
export work exe start
export run_args="${run[*]}"

# Each job re-reads the run's arguments, as arrays do not pass through the environment.
while read -r n; do
  echo "$n kill"
  echo "$n term"
done <"$work/points" |
  xargs -P "$jobs" -L 1 bash -c 'run=($run_args); stop_once "$0" "$1"' >"$work/results"

sort -t' ' -k5n "$work/results"
stops=$(wc -l <"$work/results")
failed=$(grep -c '^FAIL' "$work/results" || true)
echo "kill_sweep: $stops stops, $failed outside the ledger"
[ "$failed" -eq 0 ] && [ "$stops" -gt 0 ]
