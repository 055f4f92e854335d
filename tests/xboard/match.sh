#!/usr/bin/env bash
# A two-game match in the real xboard, headless under Xvfb, brenix against itself:
# the first build given (White in game 1) against the second, both spoken to in
# protocol version 1, with xboard's legality testing on and a real clock (time and
# otim are sent every move). Flag calling is off: a pass is never interrupted, so a
# single move can overrun its share many times over, and whether that costs a game
# at this clock depends on the machine's speed and load, not on the program.
# Passes when both games end by mate, stalemate, a draw rule, adjudication or a
# resignation, with no illegal move and no engine crash. The longest think of each
# engine is printed from xboard's debug output.
# Usage: match.sh FIRST_ENGINE SECOND_ENGINE OUT_DIR
# OUT_DIR keeps games.pgn (the games), debug.txt (xboard's debug output) and xboard.log.
set -uo pipefail

first=$1
second=$2
out=$3

xboard=$(command -v xboard || true)
[ -z "$xboard" ] && [ -x /usr/games/xboard ] && xboard=/usr/games/xboard
if [ -z "$xboard" ] || ! command -v xvfb-run >/dev/null; then
  echo "xboard or xvfb-run is not installed" >&2
  exit 1
fi

rm -rf "$out"
mkdir -p "$out/home"
pgn=$out/games.pgn
debug=$out/debug.txt
log=$out/xboard.log

# xboard reads and writes its settings in $HOME: give it an empty one of its own.
# xvfb-run -a finds a free display, so no DISPLAY is needed, also as root.
cmd=("$xboard" -noGUI
  -fcp "$first" -scp "$second"
  -firstProtocolVersion 1 -secondProtocolVersion 1
  -matchMode true -matchGames 2
  -tc 1 -inc 2
  -testLegality true -autoCallFlag false
  -adjudicateDrawMoves 20
  -xponder -xexit -saveSettingsOnExit false
  -saveGameFile "$pgn"
  -debug -nameOfDebugFile "$debug")
echo "xboard command: ${cmd[*]}"

start=$(date +%s)
HOME=$out/home timeout -k 10 600 xvfb-run -a "${cmd[@]}" </dev/null >"$log" 2>&1
status=$?
echo "xboard exit status $status after $(( $(date +%s) - start )) s"

fail=0
if [ "$status" -ne 0 ]; then
  echo "FAIL: xboard did not finish the match normally" >&2
  fail=1
fi
if [ ! -s "$pgn" ]; then
  echo "FAIL: no games saved in $pgn" >&2
  tail -20 "$log" >&2
  exit 1
fi

# One line per game: White, Black, result, the reason xboard gave for the end,
# and the number of moves, read from the PGN with its comments and line breaks.
summary=$(awk '
  function flush() {
    if (!n) return
    reason = ""
    if (match(text, /\{[^}]*\} *(1-0|0-1|1\/2-1\/2|\*) *$/)) {
      reason = substr(text, RSTART + 1)
      sub(/\}.*/, "", reason)
    }
    moves = text
    gsub(/\{[^}]*\}/, " ", moves)
    plies = 0
    k = split(moves, tok, /[ \t]+/)
    for (i = 1; i <= k; i++)
      if (tok[i] != "" && tok[i] !~ /^[0-9]+\.+$/ && tok[i] !~ /^(1-0|0-1|1\/2-1\/2|\*)$/) plies++
    printf "%s|%s|%s|%s|%d\n", white, black, result, reason, plies
  }
  /^\[Event / { flush(); n++; text = ""; next }
  /^\[White / { white = $2; gsub(/[]"]/, "", white); next }
  /^\[Black / { black = $2; gsub(/[]"]/, "", black); next }
  /^\[Result / { result = $2; gsub(/[]"]/, "", result); next }
  /^\[/ { next }
  { text = text " " $0 }
  END { flush() }' "$pgn")
games=$(grep -c . <<<"$summary")
game=0
while IFS='|' read -r white black result reason plies; do
  game=$((game + 1))
  echo "game $game: $white - $black $result {$reason} after $plies plies ($(( (plies + 1) / 2 )) moves)"
  case $reason in
    *"wins on time"* | *"llegal"* | *"crash"* | *"disconnect"* | *"forfeit"* | *"alse"*)
      echo "FAIL: game $game ended by: $reason" >&2; fail=1 ;;
    *"mates"* | *"heckmate"* | *"talemate"* | *"resigns"* | *"repetition"* | *"50-move"* | \
    *"nsufficient"* | *"adjudication"* | *"Draw"* | *"draw"*)
      ;;
    *) echo "FAIL: game $game: unexpected end of game: {$reason} $result" >&2; fail=1 ;;
  esac
done <<<"$summary"
# The longest think of each engine: from the "time" line xboard sends it to its move.
awk '
  /^[0-9]+ >(first|second) *: time / { who = ($2 ~ /first/) ? "first" : "second"; sent[who] = $1 }
  /^[0-9]+ <(first|second) *: move / {
    who = ($2 ~ /first/) ? "first" : "second"
    if (who in sent) { ms = $1 - sent[who]; if (ms > longest[who]) longest[who] = ms; delete sent[who] }
  }
  END { for (w in longest) printf "longest think of the %s engine: %.1f s\n", w, longest[w] / 1000 }' "$debug" | sort
[ "$games" -eq 2 ] || { echo "FAIL: expected 2 games, found $games" >&2; fail=1; }

# The debug output: xboard's own verdicts on the engines.
if grep -n -i -E 'illegal move|wins on time|crashed|exited unexpectedly|forfeit' "$debug" | grep -v '>first\|>second'; then
  echo "FAIL: xboard reported the lines above" >&2
  fail=1
fi

[ "$fail" -eq 0 ] && echo "PASS: both games ended regularly; PGN kept in $pgn"
exit "$fail"
