#!/usr/bin/env bash
# A match in the real xboard, headless under Xvfb: brenix (spoken to in protocol
# version 1) against Fairy-Max, an independent xboard engine, colours alternating,
# brenix White in game 1. xboard's legality testing is on, so every move brenix
# sends is checked against the rules of chess, and a real clock runs (time and otim
# are sent every move). Flag calling is off: a brenix pass is never interrupted, so
# a single move can overrun its share many times over, and whether that costs a
# game at this clock depends on the machine's speed and load, not on the program.
#
# Passes when every game ends by mate, stalemate, a draw rule, adjudication or a
# resignation, with no illegal move, no false claim and no crash, and the whole
# match within its wall-time limit. Prints each game's result and length, brenix's
# longest think, and the en-passant captures and promotions that xboard relayed to
# brenix as move lines (in a self-match xboard relays no en-passant capture, since
# brenix never plays one, and no underpromotion).
#
# Usage: match_fairymax.sh BRENIX OUT_DIR
# OUT_DIR keeps games.pgn (the games), debug.txt (xboard's debug output) and xboard.log.
set -uo pipefail

brenix=$1
out=$2
games_wanted=2
# Bounds the whole match; the CTest timeout lies above it.
limit_seconds=1500

xboard=$(command -v xboard || true)
[ -z "$xboard" ] && [ -x /usr/games/xboard ] && xboard=/usr/games/xboard
fairymax=$(command -v fairymax || true)
[ -z "$fairymax" ] && [ -x /usr/games/fairymax ] && fairymax=/usr/games/fairymax
if [ -z "$xboard" ] || [ -z "$fairymax" ] || ! command -v xvfb-run >/dev/null; then
  echo "xboard, fairymax or xvfb-run is not installed" >&2
  exit 1
fi

rm -rf "$out"
mkdir -p "$out/home"
pgn=$out/games.pgn
debug=$out/debug.txt
log=$out/xboard.log

# 40 moves in 2 minutes. To bound the match's length, a game still undecided after
# 60 moves is adjudicated a draw, and one that both engines have scored at 10 pawns
# or more for one side over 6 plies is adjudicated a loss for the other. xboard
# itself ends games on mate, stalemate, too little material, threefold repetition
# and the fifty-move rule, and tests every result claim.
# xboard reads and writes its settings in $HOME: give it an empty one of its own.
# xvfb-run -a finds a free display, so no DISPLAY is needed, also as root.
cmd=("$xboard" -noGUI
  -fcp "$brenix" -firstProtocolVersion 1
  -scp "$fairymax"
  -matchMode true -matchGames "$games_wanted"
  -mps 40 -tc 2
  -testLegality true -autoCallFlag false
  -checkMates true -testClaims true -materialDraws true -ruleMoves 50 -repeatsToDraw 3
  -adjudicateDrawMoves 60 -adjudicateLossThreshold -1000
  -xponder -xexit -saveSettingsOnExit false
  -saveGameFile "$pgn"
  -debug -nameOfDebugFile "$debug")
echo "xboard command: ${cmd[*]}"

start=$(date +%s)
HOME=$out/home timeout -k 10 "$limit_seconds" xvfb-run -a "${cmd[@]}" </dev/null >"$log" 2>&1
status=$?
echo "xboard exit status $status after $(( $(date +%s) - start )) s (limit $limit_seconds s)"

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
# and the number of plies, read from the PGN with its comments and line breaks.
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

# Per game, from xboard's debug output, where brenix is the first engine: brenix's
# longest think (from the "time" line xboard sends it to its "move" line), and the
# moves xboard relayed to it that were en-passant captures or promotions. The board
# is kept here from every move line between brenix and xboard, both directions; an
# en-passant capture is a pawn moving diagonally onto an empty square.
relayed=$(awk '
  function reset(   f, r) {
    for (f = 1; f <= 8; f++) {
      bd["" f 1] = substr("RNBQKBNR", f, 1); bd["" f 2] = "P"
      bd["" f 7] = "p"; bd["" f 8] = substr("rnbqkbnr", f, 1)
      for (r = 3; r <= 6; r++) bd["" f r] = ""
    }
  }
  function sq(s) { return "" (index("abcdefgh", substr(s, 1, 1))) substr(s, 2, 1) }
  # Applies a coordinate move; returns "ep", "promotion" or "". A move from an
  # empty square means that the board kept here went wrong.
  function play(m,   from, to, piece, kind, ff, tf) {
    from = sq(substr(m, 1, 2)); to = sq(substr(m, 3, 2)); piece = bd[from]; kind = ""
    if (piece == "") lost = 1
    ff = substr(from, 1, 1) + 0; tf = substr(to, 1, 1) + 0
    if (toupper(piece) == "P" && ff != tf && bd[to] == "") {
      kind = "ep"; bd["" tf substr(from, 2, 1)] = ""
    }
    if (toupper(piece) == "K" && (tf - ff == 2 || ff - tf == 2)) {
      if (tf > ff) { bd["" 6 substr(from, 2, 1)] = bd["" 8 substr(from, 2, 1)]; bd["" 8 substr(from, 2, 1)] = "" }
      else { bd["" 4 substr(from, 2, 1)] = bd["" 1 substr(from, 2, 1)]; bd["" 1 substr(from, 2, 1)] = "" }
    }
    bd[to] = piece; bd[from] = ""
    if (length(m) == 5) {
      kind = "promotion"
      bd[to] = (piece == "P") ? toupper(substr(m, 5, 1)) : tolower(substr(m, 5, 1))
    }
    return kind
  }
  function flush() {
    if (!game) return
    if (lost) { ep = "unknown (board lost)"; promo = ep }
    printf "%d|%.1f|%s|%s\n", game, longest / 1000, ep == "" ? "none" : ep, promo == "" ? "none" : promo
  }
  /^New game \(/ { flush(); game++; longest = 0; ep = ""; promo = ""; sent = -1; lost = 0; next }
  / >first : new$/ { reset(); next }
  / >first : time / { sent = $1; next }
  / >first : [a-h][1-8][a-h][1-8][qrbn]?$/ {
    k = play($4)
    if (k == "ep") ep = ep (ep == "" ? "" : " ") $4
    if (k == "promotion") promo = promo (promo == "" ? "" : " ") $4
    next
  }
  / <first : move [a-h][1-8][a-h][1-8]/ {
    m = tolower($5); play(m)
    if (sent >= 0 && $1 - sent > longest) longest = $1 - sent
    sent = -1
    next
  }
  END { flush() }' "$debug")

games=$(grep -c . <<<"$summary")
game=0
while IFS='|' read -r white black result reason plies; do
  game=$((game + 1))
  think=$(awk -F'|' -v g="$game" '$1 == g { print $2 }' <<<"$relayed")
  ep=$(awk -F'|' -v g="$game" '$1 == g { print $3 }' <<<"$relayed")
  promo=$(awk -F'|' -v g="$game" '$1 == g { print $4 }' <<<"$relayed")
  echo "game $game: $white - $black $result {$reason} after $plies plies;" \
       "brenix's longest think ${think:-?} s; relayed to brenix: en passant ${ep:-?}, promotion ${promo:-?}"
  case $reason in
    *"wins on time"* | *"llegal"* | *"crash"* | *"disconnect"* | *"forfeit"* | *"alse"*)
      echo "FAIL: game $game ended by: $reason" >&2; fail=1 ;;
    *"mates"* | *"heckmate"* | *"talemate"* | *"resigns"* | *"repetition"* | *"50-move"* | \
    *"nsufficient"* | *"adjudication"* | *"Draw"* | *"draw"*)
      ;;
    *) echo "FAIL: game $game: unexpected end of game: {$reason} $result" >&2; fail=1 ;;
  esac
done <<<"$summary"
[ "$games" -eq "$games_wanted" ] || { echo "FAIL: expected $games_wanted games, found $games" >&2; fail=1; }

# The debug output: xboard's own verdicts on the engines.
if grep -n -i -E 'illegal move|wins on time|crashed|exited unexpectedly|forfeit' "$debug" | grep -v '>first\|>second'; then
  echo "FAIL: xboard reported the lines above" >&2
  fail=1
fi

[ "$fail" -eq 0 ] && echo "PASS: all $games_wanted games ended regularly; PGN kept in $pgn"
exit "$fail"
