#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launcher, on the project installed into a prefix with a space
# in its name inside the test's own temporary folder.
#
#   launcher-test.sh rows CMAKE BUILD_DIR CONFIG BINDIR DATADIR
#       With a stub game that reports where it was started and what
#       descriptor.tvl held there: the folder it picks, the private folder of
#       `trivulya FILE` and `--theme`, word lists built by the tool, every bad
#       argument, signals, and no folder left behind. Needs no display.
#   launcher-test.sh game CMAKE BUILD_DIR CONFIG BINDIR DATADIR
#       The real game on the X server of tests/desktop/with-display.sh: its
#       window must come up, in the folder of the dictionary it was given.
set -eu
mode=$1
shift
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" || true; rm -rf "$work"' EXIT
failures=0

prefix="$work/stage prefix"
"$1" --install "$2" --prefix "$prefix" --config "$3" >"$work/install.log" ||
    { cat "$work/install.log"; echo "FAIL the staged install"; exit 1; }
launcher=$prefix/$4/trivulya
share=$prefix/$5/trivulya
bundled=$(readlink -f "$share")
tool=$(readlink -f "$prefix/bin/trivulya-dict" 2>>"$work/discarded" || true)
[ -x "$tool" ] || tool=$(readlink -f "$(dirname "$launcher")/trivulya-dict")
# The private folders go here; each row checks that none is left.
runtime=$work/runtime
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

leftovers() {
    # Anything left in the runtime folder is a private folder not removed.
    ls -A "$runtime"
}

# The child processes of process $1, by process id.
children_of() {
    for stat in /proc/[0-9]*/stat; do
        read -r child _ _ parent _ 2>>"$work/discarded" <"$stat" || continue
        [ "$parent" = "$1" ] && echo "$child"
    done
    return 0
}

# The fixtures: a dictionary the game plays (кот-зверь, in code page 1251),
# and its bytes to compare with.
printf '\352\356\362-\347\342\345\360\374$\r\n!' >"$work/own.tvl"
own_bytes=$(od -An -tx1 "$work/own.tvl")

# ---------------------------------------------------------------------------
if [ "$mode" = rows ]; then

cat >"$work/stub" <<'SH'
#!/bin/sh
# Reports the folder, the dictionary's bytes and mode, and its arguments.
PATH=/usr/bin:/bin
{
    pwd -P
    od -An -tx1 descriptor.tvl 2>>"$TRIVULYA_TEST_REPORT.noise" | tr -d '\n'
    echo
    stat -c %a descriptor.tvl 2>>"$TRIVULYA_TEST_REPORT.noise" || echo none
    echo "$#"
} >"$TRIVULYA_TEST_REPORT.part"
mv "$TRIVULYA_TEST_REPORT.part" "$TRIVULYA_TEST_REPORT"
case ${TRIVULYA_TEST_STUB:-} in
kill) kill -KILL $$ ;;
status) exit 7 ;;
wait)
    # Until the test signals it; then says so.
    trap 'echo got TERM >"$TRIVULYA_TEST_REPORT.term"; exit 143' TERM
    while :; do sleep 1; done
    ;;
esac
SH
chmod +x "$work/stub"

# run FOLDER ARGUMENT...: the launcher in FOLDER with the stub; sets status,
# out, err and report (the stub's report, empty when it was not started).
run() {
    folder=$1
    shift
    rm -f "$work/report" "$work/out" "$work/err"
    status=0
    (cd "$folder" && PATH=${search:-$PATH} TRIVULYA_GAME="$work/stub" \
        TRIVULYA_TEST_REPORT="$work/report" "${command:-$launcher}" "$@") \
        >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    report=$(cat "$work/report" 2>>"$work/discarded" || true)
}

# expect NAME FOLDER EXPECTED [ARGUMENT...]: the game was started in EXPECTED
# (a folder), and nothing is left in the runtime folder.
expect() {
    name=$1 folder=$2 expected=$3
    shift 3
    run "$folder" "$@"
    got=$(printf '%s\n' "$report" | sed -n 1p)
    if [ "$status" -ne 0 ]; then
        fail "$name: status $status: $err"
    elif [ "$got" != "$(readlink -f "$expected")" ]; then
        fail "$name: started in '${got:-(not started)}', expected $expected"
    else
        echo "ok   $name"
    fi
}

# plays NAME BYTES FOLDER ARGUMENT...: the game was started in a private
# folder under the runtime folder, on a read-only descriptor.tvl of BYTES
# (od -An -tx1), with no arguments, and that folder is gone afterwards.
plays() {
    name=$1 bytes=$2 folder=$3
    shift 3
    run "$folder" "$@"
    where=$(printf '%s\n' "$report" | sed -n 1p)
    held=$(printf '%s\n' "$report" | sed -n 2p)
    perm=$(printf '%s\n' "$report" | sed -n 3p)
    count=$(printf '%s\n' "$report" | sed -n 4p)
    case $where in
    "$(readlink -f "$runtime")"/trivulya.*) private=yes ;;
    *) private=no ;;
    esac
    if [ "$status" -ne 0 ] || [ -z "$report" ]; then
        fail "$name: status $status, game started: $([ -n "$report" ] && echo yes || echo no): $err"
    elif [ "$private" != yes ]; then
        fail "$name: started in $where, not a private folder in $runtime"
    elif [ "$(echo $held)" != "$(echo $bytes)" ]; then
        fail "$name: descriptor.tvl held $held, expected $bytes"
    elif [ "$perm" != 444 ]; then
        fail "$name: descriptor.tvl has mode $perm, not read-only 444"
    elif [ "$count" != 0 ]; then
        fail "$name: the game got $count arguments"
    elif [ -n "$(leftovers)" ]; then
        fail "$name: left behind in $runtime: $(leftovers)"
    else
        echo "ok   $name"
    fi
}

# A file's bytes, mode, inode, size and times, to show it was left alone.
fingerprint() {
    stat -c '%a %i %s %Y %Z' -- "$1"
    od -An -tx1 -- "$1" | tr -d '\n'
}

# refuses NAME STATUS NEEDLE FOLDER ARGUMENT...: the launcher says one line on
# standard error that contains NEEDLE, ends with STATUS, starts no game and
# leaves nothing behind. The line has the tool's shape: the program's name,
# the file when there is one, "ошибка:", the fault, and a sentence with the
# fix.
refuses() {
    name=$1 expected=$2 needle=$3 folder=$4
    shift 4
    run "$folder" "$@"
    lines=$(printf '%s\n' "$err" | grep -c . || true)
    if [ "$status" -ne "$expected" ]; then
        fail "$name: status $status, expected $expected: $err"
    elif [ -n "$report" ]; then
        fail "$name: the game was started"
    elif [ "$lines" -ne 1 ]; then
        fail "$name: $lines lines on standard error, expected one: $err"
    else
        case $err in
        "trivulya: "*"$needle"*) ;;
        *) fail "$name: '$err' does not start with 'trivulya: ' or name '$needle'" ;;
        esac
        case $err in
        "trivulya: ошибка: "*". "*[.»] | "trivulya: "*": ошибка: "*". "*[.»]) echo "ok   $name" ;;
        *) fail "$name: '$err' is not 'trivulya: [FILE: ]ошибка: fault. Fix.'" ;;
        esac
    fi
    if [ -n "$(leftovers)" ]; then
        fail "$name: left behind in $runtime: $(leftovers)"
    fi
    [ -z "$out" ] || fail "$name: printed on standard output: $out"
}

# --- trivulya without a file: the current folder or the bundled one ---------
mkdir "$work/own" "$work/empty" "$work/dir-named-like-it" "$work/path" "$work/fifo" \
    "$work/dangling" "$work/unreadable" "$work/nothing"
cp "$work/own.tvl" "$work/own/descriptor.tvl"
mkdir "$work/dir-named-like-it/descriptor.tvl"
mkfifo "$work/fifo/descriptor.tvl"
ln -s nowhere.tvl "$work/dangling/descriptor.tvl"
cp "$work/own.tvl" "$work/unreadable/descriptor.tvl"
chmod 000 "$work/unreadable/descriptor.tvl"
# Found on PATH through a symbolic link, as a packaged command may be.
ln -s "$(readlink -f "$launcher")" "$work/path/trivulya"

expect "own dictionary in the current folder" "$work/own" "$work/own"
expect "no dictionary: the bundled one" "$work/empty" "$bundled"
expect "a folder named descriptor.tvl is no dictionary" "$work/dir-named-like-it" "$bundled"
expect "a FIFO named descriptor.tvl is no dictionary" "$work/fifo" "$bundled"
expect "a dangling link named descriptor.tvl is no dictionary" "$work/dangling" "$bundled"
# root reads any file, and so would the game.
if [ "$(id -u)" -eq 0 ]; then
    expect "a file of mode 000, read by root" "$work/unreadable" "$work/unreadable"
else
    expect "a file the user cannot read is no dictionary" "$work/unreadable" "$bundled"
fi
command=$(PATH="$work/path:$PATH" command -v trivulya)
expect "through a symbolic link on PATH" "$work/empty" "$bundled"
command=
search=$work/nothing
expect "nothing on PATH" "$work/own" "$work/own"
expect "nothing on PATH, no dictionary" "$work/empty" "$bundled"
search=

# --- answers of its own ---------------------------------------------------
# answers NAME EXPECTED_FIRST_LINE ARGUMENT...: status 0, that first line on
# standard output, no game started.
answers() {
    name=$1 first_expected=$2
    shift 2
    search=$work/nothing
    run "$work/own" "$@"
    search=
    first=$(printf '%s\n' "$out" | head -n 1)
    if [ "$status" -ne 0 ] || [ "$first" != "$first_expected" ] || [ -n "$report" ]; then
        fail "$name: status $status, first line '$first', game started: $([ -n "$report" ] && echo yes || echo no)"
    else
        echo "ok   $name"
    fi
}
usage='Использование: trivulya [ФАЙЛ | --theme ТЕМА | --themes | -h | --help | --version]'
answers "--help" "$usage" --help
answers "-h" "$usage" -h
answers "--version" "trivulya $TRIVULYA_TEST_VERSION" --version
[ -f "$bundled/descriptor.tvl" ] || fail "no bundled dictionary in $bundled"
# --help names every form it accepts.
run "$work/own" --help
for form in ФАЙЛ --theme --themes --version; do
    case $out in
    *"  $form"* | *"$form —"*) ;;
    *) fail "--help does not describe $form" ;;
    esac
done

# --- trivulya FILE: a dictionary -------------------------------------------
mkdir "$work/files" "$work/files/sub" "$work/read-only"
cp "$work/own.tvl" "$work/files/my \"quoted\" 'words'.tvl"
cp "$work/own.tvl" "$work/files/-dash.tvl"
cp "$work/own.tvl" "$work/files/слова.tvl"
cp "$work/own.tvl" "$work/read-only/words.tvl"
chmod 555 "$work/read-only"
ln -s ../слова.tvl "$work/files/sub/link.tvl"
before=$(fingerprint "$work/files/слова.tvl")

plays "a dictionary by its absolute path" "$own_bytes" "$work/empty" "$work/files/слова.tvl"
plays "a name with spaces and quotes" "$own_bytes" "$work/files" "my \"quoted\" 'words'.tvl"
plays "a relative path through .." "$own_bytes" "$work/files/sub" "../слова.tvl"
plays "a symbolic link to a dictionary" "$own_bytes" "$work/files/sub" link.tvl
plays "a name starting with -" "$own_bytes" "$work/files" -dash.tvl
plays "a name starting with -, after --" "$own_bytes" "$work/files" -- -dash.tvl
plays "a dictionary in a read-only folder" "$own_bytes" "$work/files" "$work/read-only/words.tvl"
# The player's own descriptor.tvl in the current folder does not win over
# the file named.
printf '\357\345\361-\344\360\363\343$\r\n!' >"$work/files/other.tvl"
plays "the named file, not the current folder's" "$(od -An -tx1 "$work/files/other.tvl")" \
    "$work/own" "$work/files/other.tvl"
search=$work/nothing
plays "a dictionary with nothing on PATH" "$own_bytes" "$work/files" слова.tvl
search=
[ "$(fingerprint "$work/files/слова.tvl")" = "$before" ] ||
    fail "the player's dictionary was changed"
[ "$(ls -A "$work/read-only")" = words.tvl ] || fail "something was written into the read-only folder"

# Another file system: a tmpfs of its own, in a mount namespace.
mkdir "$work/otherfs"
if unshare -m true 2>>"$work/discarded"; then
    namespace="unshare -m"
elif unshare -rm true 2>>"$work/discarded"; then
    namespace="unshare -rm"
else
    namespace=""
fi
if [ -n "$namespace" ]; then
    status=0
    # shellcheck disable=SC2086
    $namespace sh -c 'mount -t tmpfs trivulya-test "$1" && cp "$2" "$1/far.tvl" &&
        cd "$1" && TRIVULYA_GAME="$3" TRIVULYA_TEST_REPORT="$4" "$5" far.tvl' \
        sh "$work/otherfs" "$work/own.tvl" "$work/stub" "$work/report" "$launcher" \
        >"$work/out" 2>"$work/err" || status=$?
    held=$(sed -n 2p "$work/report" 2>>"$work/discarded" || true)
    if [ "$status" -eq 0 ] && [ "$(echo $held)" = "$(echo $own_bytes)" ] && [ -z "$(leftovers)" ]; then
        echo "ok   a dictionary on another file system"
    else
        fail "a dictionary on another file system: status $status, held '$held': $(cat "$work/err")"
    fi
    rm -f "$work/report"
else
    echo "skip a dictionary on another file system: no mount namespace here"
fi

# The game's end, however it comes, removes the folder; its status is ours.
export TRIVULYA_TEST_STUB=status
run "$work/files" слова.tvl
{ [ "$status" -eq 7 ] && [ -n "$report" ] && [ -z "$(leftovers)" ]; } &&
    echo "ok   the game's status is passed on, the folder removed" ||
    fail "the game ending with 7: status $status, left: $(leftovers)"
TRIVULYA_TEST_STUB=kill
run "$work/files" слова.tvl
unset TRIVULYA_TEST_STUB
{ [ "$status" -eq 137 ] && [ -n "$report" ] && [ -z "$(leftovers)" ]; } &&
    echo "ok   the game killed by a signal: folder removed" ||
    fail "the game killed: status $status, left: $(leftovers)"

# The launcher stopped while the game runs: the game is stopped too, the
# folder removed, and the launcher ends by that signal. A command started in
# the background ignores SIGINT, so env gives it back its default.
for signal in TERM INT HUP; do
    rm -f "$work/report" "$work/report.term"
    (cd "$work/files" && exec env --default-signal=INT TRIVULYA_GAME="$work/stub" \
        TRIVULYA_TEST_STUB=wait TRIVULYA_TEST_REPORT="$work/report" "$launcher" слова.tvl) \
        2>"$work/err" &
    pid=$!
    for _ in $(seq 100); do
        [ -e "$work/report" ] && break
        sleep 0.1
    done
    kill -s "$signal" "$pid" 2>>"$work/discarded" || true
    # A launcher that leaves the signal until the game ends would wait for
    # ever: after ten seconds the stub is ended from here.
    for _ in $(seq 100); do
        kill -0 "$pid" 2>>"$work/discarded" || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>>"$work/discarded"; then
        fail "SIG$signal to the launcher: still running ten seconds later"
        for child in $(children_of "$pid"); do
            kill -KILL "$child" 2>>"$work/discarded" || true
        done
    fi
    status=0
    wait "$pid" || status=$?
    case $signal in TERM) want=143 ;; INT) want=130 ;; HUP) want=129 ;; esac
    if [ ! -e "$work/report" ]; then
        fail "SIG$signal: the game never started: $(cat "$work/err")"
    elif [ "$status" -ne "$want" ]; then
        fail "SIG$signal to the launcher: status $status, expected $want"
    elif [ ! -e "$work/report.term" ]; then
        fail "SIG$signal to the launcher: the game was not stopped"
    elif [ -n "$(leftovers)" ]; then
        fail "SIG$signal to the launcher: left behind: $(leftovers)"
    else
        echo "ok   SIG$signal to the launcher stops the game and removes the folder"
    fi
done

# Without a runtime folder: a temporary one under TMPDIR.
mkdir -m 700 "$work/tmp"
status=0
(cd "$work/files" && unset XDG_RUNTIME_DIR && TMPDIR="$work/tmp" TRIVULYA_GAME="$work/stub" \
    TRIVULYA_TEST_REPORT="$work/report" "$launcher" слова.tvl) >>"$work/discarded" 2>"$work/err" || status=$?
case $(sed -n 1p "$work/report" 2>>"$work/discarded") in
"$(readlink -f "$work/tmp")"/trivulya.*)
    if [ "$status" -eq 0 ] && [ -z "$(ls -A "$work/tmp")" ]; then
        echo "ok   no XDG_RUNTIME_DIR: a folder under TMPDIR, removed"
    else
        fail "no XDG_RUNTIME_DIR: status $status, left: $(ls -A "$work/tmp")"
    fi
    ;;
*) fail "no XDG_RUNTIME_DIR: started in $(sed -n 1p "$work/report" 2>>"$work/discarded")" ;;
esac
rm -f "$work/report"

# --- trivulya LIST: a word list built by the tool ---------------------------
printf 'кот - Мурлычет на печке\n# комментарий\n\nсобака\tЛает во дворе\n' >"$work/files/список.txt"
"$tool" build "$work/files/список.txt" "$work/expected.tvl" >>"$work/discarded"
before=$(fingerprint "$work/files/список.txt")
plays "a word list, built by trivulya-dict" "$(od -An -tx1 "$work/expected.tvl")" \
    "$work/files" список.txt
[ -z "$err" ] || fail "a clean word list: the launcher said: $err"
[ "$(fingerprint "$work/files/список.txt")" = "$before" ] || fail "the player's word list was changed"
ls "$work/files" | grep -q '^\.trivulya' && fail "a temporary file was left beside the list"

printf 'кот - \n' >"$work/files/warn list.txt"
"$tool" build "$work/files/warn list.txt" "$work/expected-warn.tvl" >>"$work/discarded" 2>&1
plays "a word list with a warning is played" "$(od -An -tx1 "$work/expected-warn.tvl")" \
    "$work/files" "warn list.txt"
case $err in
"trivulya-dict: warn list.txt: строка 1: предупреждение: "*) echo "ok   the warning is printed as the tool prints it" ;;
*) fail "the list's warning: '$err'" ;;
esac

printf 'кот - Мурлычет\nкот - Ещё раз\ndog - Лает\n' >"$work/files/ошибки.txt"
before=$(fingerprint "$work/files/ошибки.txt")
# The tool's own lines, less its closing advice to run build again: the
# player ran no build, and the launcher's one line says what to do instead.
tool_err=$("$tool" build "$work/files/ошибки.txt" "$work/never.tvl" 2>&1 || true)
printf '%s\n' "$tool_err" | grep -q '^Словарь не записан' ||
    fail "a word list with errors: the tool has no closing line to leave out: $tool_err"
tool_lines=$(printf '%s\n' "$tool_err" | grep -v '^Словарь не записан')
run "$work/files" "$work/files/ошибки.txt"
last=$(printf '%s\n' "$err" | tail -n 1)
if [ "$status" -ne 1 ] || [ -n "$report" ]; then
    fail "a word list with errors: status $status, game started: $([ -n "$report" ] && echo yes || echo no)"
elif [ "$(printf '%s\n' "$err" | sed '$d')" != "$tool_lines" ]; then
    fail "a word list with errors: not the tool's lines as it prints them: $err"
elif printf '%s\n' "$err" | grep -q 'build снова'; then
    fail "a word list with errors: the player is told to run build: $err"
else
    case $last in
    "trivulya: $work/files/ошибки.txt: ошибка: "*"снова запустите игру с ним.") echo "ok   a word list with errors: the tool's messages, one fix, status 1, no game" ;;
    *) fail "a word list with errors: the last line is not the launcher's fix for the file: $last" ;;
    esac
fi
[ -z "$(leftovers)" ] || fail "a word list with errors: left behind: $(leftovers)"
[ "$(fingerprint "$work/files/ошибки.txt")" = "$before" ] || fail "the list with errors was changed"
[ ! -e "$work/files/descriptor.tvl" ] || fail "a word list with errors: a dictionary was written beside it"

# A dictionary the tool finds errors in: a LF after "$" makes the game drop
# the next word's first letter.
printf '\352\356\362-\347\342\345\360\374$\n\357\345\361-\344\360\363\343$\r\n!' \
    >"$work/files/lf.tvl"
run "$work/files" lf.tvl
last=$(printf '%s\n' "$err" | tail -n 1)
if [ "$status" -eq 1 ] && [ -z "$report" ] && printf '%s\n' "$err" | grep -q '^trivulya-dict: lf.tvl: запись 2, знак 11: ошибка: ' &&
    [ "${last#"trivulya: lf.tvl: ошибка: "}" != "$last" ]; then
    echo "ok   a dictionary with errors: check's findings, status 1, no game"
else
    fail "a dictionary with errors: status $status, said: $err"
fi
# The fix names the commands to type, with the file's own name, quoted
# where the shell would not take it as it stands; typed as said, they work.
cp "$work/files/lf.tvl" "$work/files/два слова.tvl"
for case in "lf.tvl|lf.tvl|lf.txt" "два слова.tvl|'два слова.tvl'|'два слова.txt'"; do
    given=${case%%|*} rest=${case#*|}
    run "$work/files" "$given"
    last=$(printf '%s\n' "$err" | tail -n 1)
    case $last in
    *"«trivulya-dict list ${rest%|*} > ${rest#*|}»"*"«trivulya ${rest#*|}».") echo "ok   a dictionary with errors: the fix for $given names the commands" ;;
    *) fail "a dictionary with errors: the fix for $given: $last" ;;
    esac
    # The list command as the player would type it, run by a shell.
    typed=$(printf '%s\n' "$last" | sed -n 's/.*«trivulya-dict list \(.*\)», исправьте.*/\1/p')
    listed=${given%.tvl}.txt
    if (cd "$work/files" && eval "\"\$tool\" list $typed") 2>"$work/typed.err" &&
        [ -s "$work/files/$listed" ]; then
        echo "ok   the list command for $given, typed as said, writes $listed"
    else
        fail "the list command for $given, typed as said: $(cat "$work/typed.err")"
    fi
    rm -f -- "$work/files/$listed"
done
# A list of that name there already is not overwritten: the next free name.
: >"$work/files/lf.txt"
run "$work/files" lf.tvl
case $(printf '%s\n' "$err" | tail -n 1) in
*"«trivulya-dict list lf.tvl > lf-список-2.txt»"*) echo "ok   a list there already keeps its name" ;;
*) fail "a list there already: $(printf '%s\n' "$err" | tail -n 1)" ;;
esac
rm -f -- "$work/files/lf.txt"

# --- bad arguments ----------------------------------------------------------
mkdir "$work/bad" "$work/bad/папка"
mkfifo "$work/bad/канал.tvl"
cp "$work/own.tvl" "$work/bad/закрыт.tvl"
chmod 000 "$work/bad/закрыт.tvl"
printf '\211PNG\r\n\032\n\000\000\000\rIHDR$!' >"$work/bad/картинка.tvl"
# кот - зверь, пёс - друг: a word list as Notepad saves it in Windows-1251.
printf '\352\356\362 - \347\342\345\360\374\r\n\357\270\361 - \344\360\363\343\r\n' >"$work/bad/1251.txt"
# доллар - Пишут знаком $: a «$» that ends a line of a word list.
printf '\344\356\353\353\340\360 - \317\350\370\363\362 \347\355\340\352\356\354 $\r\n\352\356\362 - \347\342\345\360\374\r\n' >"$work/bad/1251-доллар.txt"
: >"$work/bad/пусто.tvl"
ln -s nowhere.tvl "$work/bad/висит.tvl"

refuses "a missing file" 1 "нет.tvl" "$work/bad" нет.tvl
refuses "a dangling link" 1 "висит.tvl" "$work/bad" висит.tvl
refuses "a folder" 1 "папка" "$work/bad" папка
refuses "a FIFO, without waiting on it" 1 "канал.tvl" "$work/bad" канал.tvl
refuses "a binary file" 1 "картинка.tvl" "$work/bad" картинка.tvl
# A list in Windows-1251 is a word list all the same, a «$» in a hint too:
# the tool's line names the encoding, the launcher's own closes.
for list in 1251.txt 1251-доллар.txt; do
    run "$work/bad" "$list"
    first=$(printf '%s\n' "$err" | sed -n 1p)
    last=$(printf '%s\n' "$err" | sed -n '$p')
    case $status:$(printf '%s\n' "$err" | grep -c .):$first in
    1:2:"trivulya-dict: $list: ошибка: "*"Windows-1251"*"сохраните его в кодировке UTF-8.")
        case $last in
        "trivulya: $list: ошибка: "*"снова запустите игру с ним.")
            if [ -n "$report" ]; then
                fail "$list, a word list in Windows-1251: the game was started"
            elif printf '%s\n' "$err" | grep -q 'не словарь и не список слов\|build снова'; then
                fail "$list, a word list in Windows-1251: called no list, or told to run build: $err"
            else
                echo "ok   $list, a word list in Windows-1251: the tool names the encoding, status 1, no game"
            fi
            ;;
        *) fail "$list, a word list in Windows-1251: the last line is not the launcher's fix: $last" ;;
        esac
        ;;
    *) fail "$list, a word list in Windows-1251: status $status, said: $err" ;;
    esac
    [ -z "$(leftovers)" ] || fail "$list, a word list in Windows-1251: left behind: $(leftovers)"
    [ -z "$out" ] || fail "$list, a word list in Windows-1251: printed on standard output: $out"
done
# A spaced hyphen in a hint keeps a dictionary a dictionary.
printf '\352\356\362-\347\342\345\360\374 - \354\363\360$\r\n!' >"$work/files/дефис.tvl"
plays "a dictionary with « - » in a hint" "$(od -An -tx1 "$work/files/дефис.tvl")" \
    "$work/files" дефис.tvl
# A dictionary of one entry, its «!» right after the «$», is a dictionary.
printf '\352\356\362-\347\342\345\360\374$!' >"$work/files/один.tvl"
plays "a dictionary of one entry closed by «\$!»" "$(od -An -tx1 "$work/files/один.tvl")" \
    "$work/files" один.tvl
refuses "an empty file" 1 "пусто.tvl" "$work/bad" пусто.tvl
refuses "a second argument" 2 "«второй»" "$work/files" слова.tvl второй
refuses "an unknown option" 2 "«--bogus»" "$work/files" --bogus
refuses "a file and an option" 2 "«--help»" "$work/files" слова.tvl --help
refuses "--help with more after it" 2 "«trivulya --help»" "$work/files" --help слова.tvl
refuses "-h with more after it" 2 "«trivulya -h»" "$work/files" -h x
: >"$work/files/мои слова.txt"
refuses "a name with a space, typed without quotes" 2 "«trivulya 'мои слова.txt'»" \
    "$work/files" мои слова.txt
rm -- "$work/files/мои слова.txt"
refuses "--version with more after it" 2 "«trivulya --version»" "$work/files" --version x
refuses "--themes with more after it" 2 "«trivulya --themes»" "$work/files" --themes x
refuses "-- without a file" 2 "--" "$work/files" --
refuses "an empty file name" 2 "пустое имя файла" "$work/files" ""
if [ "$(id -u)" -ne 0 ]; then
    refuses "an unreadable file" 1 "закрыт.tvl" "$work/bad" закрыт.tvl
elif command -v setpriv >>"$work/discarded" && id nobody >>"$work/discarded" 2>&1; then
    # root reads anything: the row runs as nobody, on a copy of the install
    # and a runtime folder that nobody can reach.
    chmod 755 "$work" "$work/bad"
    mkdir -m 700 "$work/nobody-runtime"
    chown nobody "$work/nobody-runtime"
    status=0
    err=$(cd "$work/bad" && XDG_RUNTIME_DIR="$work/nobody-runtime" setpriv --reuid=nobody \
        --regid="$(id -g nobody)" --clear-groups env TRIVULYA_GAME="$work/stub" \
        TRIVULYA_TEST_REPORT="$work/nobody-report" "$launcher" закрыт.tvl 2>&1) || status=$?
    case $status:$err in
    1:"trivulya: закрыт.tvl: "*)
        [ -z "$(ls -A "$work/nobody-runtime")" ] && [ ! -e "$work/nobody-report" ] &&
            echo "ok   an unreadable file (as nobody)" ||
            fail "an unreadable file: game started or folder left"
        ;;
    *) fail "an unreadable file (as nobody): status $status: $err" ;;
    esac
    chmod 700 "$work"
else
    echo "skip an unreadable file: running as root without setpriv"
fi

# --- themes -----------------------------------------------------------------
# The staged install's theme list with two fixture themes beside it; the
# build installs whichever of the listed themes are in the tree.
[ -f "$share/themes.tsv" ] || fail "no themes.tsv installed in $share"
# The themes as installed: each of the menu entry's actions runs
# `trivulya --theme ID` under the name the launcher's list gives it, for
# exactly the themes that list holds, and plays that theme's dictionary.
entry=$(ls "$prefix/$5/applications/"*.desktop)
actions=$(sed -n 's/^\[Desktop Action \(.*\)\]$/\1/p' "$entry")
listed=$(cut -f1 "$share/themes.tsv")
[ "$actions" = "$listed" ] ||
    fail "the menu entry's actions ($(echo $actions)) are not the installed themes ($(echo $listed))"
for id in $actions; do
    group=$(sed -n "/^\[Desktop Action $id\]$/,/^\[/p" "$entry")
    name=$(printf '%s\n' "$group" | sed -n 's/^Name=//p')
    case $(printf '%s\n' "$group" | sed -n 's/^Exec=//p') in
    *" --theme $id") ;;
    *) fail "the action $id does not run trivulya --theme $id" ;;
    esac
    [ "$name" = "Тема «$(awk -F '\t' -v id="$id" '$1 == id { print $2 }' "$share/themes.tsv")»" ] ||
        fail "the action $id is named '$name', not «Тема» and the name the theme list gives it"
    plays "the menu entry's action $id plays its theme" "$(od -An -tx1 "$share/$id.tvl")" \
        "$work/empty" --theme "$id"
done
[ -n "$actions" ] || echo "skip the menu entry's theme actions: no theme dictionary in this tree"
printf 'zoo\tЗоопарк\nsea\tМоре\n' >"$share/themes.tsv"
cp "$work/own.tvl" "$share/zoo.tvl"
printf '\352\350\362-\342\345\353\350\352$\r\n!' >"$share/sea.tvl"
run "$work/empty" --themes
if [ "$status" -eq 0 ] && [ "$(printf '%s\n' "$out" | tr -s ' ')" = "$(printf 'zoo Зоопарк\nsea Море')" ]; then
    echo "ok   --themes lists the themes with their names"
else
    fail "--themes: status $status, printed: $out"
fi
plays "--theme plays that theme" "$(od -An -tx1 "$share/sea.tvl")" "$work/empty" --theme sea
plays "--theme=NAME" "$own_bytes" "$work/empty" --theme=zoo
refuses "an unknown theme names the valid ones" 2 "zoo (Зоопарк), sea (Море)" "$work/empty" \
    --theme космос
refuses "a theme typed by its Russian name gets its Latin one" 2 "«trivulya --theme zoo»" \
    "$work/empty" --theme Зоопарк
refuses "a theme name is never a path" 2 "«../descriptor»" "$work/empty" --theme ../descriptor
# A game that is not installed is said in Russian, with its fix.
status=0
(cd "$work/empty" && TRIVULYA_GAME="$work/no-such-game" "$launcher") >"$work/out" 2>"$work/err" ||
    status=$?
case $status:$(cat "$work/err") in
"1:trivulya: ошибка: не удалось запустить игру ($work/no-such-game). Переустановите игру.")
    echo "ok   a missing game: one line with its fix, status 1" ;;
*) fail "a missing game: status $status, said: $(cat "$work/err")" ;;
esac
refuses "--theme without a name" 2 "--themes" "$work/empty" --theme
refuses "--theme= without a name" 2 "--themes" "$work/empty" --theme=
refuses "--theme with an empty name" 2 "--themes" "$work/empty" --theme ""
rm "$share/sea.tvl"
refuses "a listed theme whose file is missing" 2 "«sea»" "$work/empty" --theme sea
case $err in
*"sea (Море)"*) fail "a theme whose file is missing is offered: $err" ;;
esac
run "$work/empty" --themes
[ "$(printf '%s\n' "$out" | tr -s ' ')" = "zoo Зоопарк" ] ||
    fail "--themes lists a theme whose file is missing: $out"
# No themes installed: a fix for --theme, and --themes says so.
rm "$share/themes.tsv"
refuses "--theme with no themes installed" 2 "Переустановите игру" "$work/empty" --theme zoo
refuses "--themes with no themes installed" 1 "не установлены" "$work/empty" --themes

fi

# ---------------------------------------------------------------------------
# The real game, on an X server: its window comes up and stays, in the folder
# that holds the dictionary it was meant to get. Without a dictionary it would
# close at once.
if [ "$mode" = game ]; then

# The launcher's child, or the launcher itself once it has replaced itself.
game_of() {
    child=$(children_of "$1" | head -n 1)
    echo "${child:-$1}"
}

# A mapped window of process $1 on the X server.
window_of() {
    xwininfo -root -tree 2>>"$work/discarded" | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]*": ("[^"]*" "[^"]*").*/\1/p' |
        while read -r id; do
            if [ "$(xprop -id "$id" -notype _NET_WM_PID 2>>"$work/discarded")" = "_NET_WM_PID = $1" ] &&
                xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
                echo "$id"
                break
            fi
        done
}

# comes_up NAME FOLDER EXPECTED_FOLDER EXPECTED_BYTES ARGUMENT...
comes_up() {
    name=$1 folder=$2 expected=$3 bytes=$4
    shift 4
    (cd "$folder" && exec "$launcher" "$@") >"$work/game.log" 2>&1 &
    launcher_pid=$!
    window=
    for _ in $(seq 100); do
        game=$(game_of "$launcher_pid")
        window=$(window_of "$game")
        [ -n "$window" ] && break
        kill -0 "$launcher_pid" 2>>"$work/discarded" || break
        sleep 0.1
    done
    where=$(readlink "/proc/$game/cwd" 2>>"$work/discarded" || true)
    held=$(od -An -tx1 "/proc/$game/cwd/descriptor.tvl" 2>>"$work/discarded" || true)
    sleep 1
    # The game ends when the player closes it: the launcher only waits for
    # it (or has become it), with no timer or other command of its own.
    others=$(children_of "$launcher_pid" | grep -vx "$game" || true)
    if [ -z "$window" ]; then
        fail "$name: no window came up: $(cat "$work/game.log")"
    elif ! kill -0 "$game" 2>>"$work/discarded"; then
        fail "$name: the game closed after showing its window"
    elif [ -n "$expected" ] && [ "$where" != "$(readlink -f "$expected")" ]; then
        fail "$name: the game runs in $where, not $expected"
    elif [ -z "$expected" ] && [ "${where#"$(readlink -f "$runtime")"/trivulya.}" = "$where" ]; then
        fail "$name: the game runs in $where, not a private folder"
    elif [ "$(echo $held)" != "$(echo $bytes)" ]; then
        fail "$name: the game's descriptor.tvl holds $held"
    elif [ -n "$others" ]; then
        fail "$name: beside the game the launcher runs: $(for p in $others; do cat "/proc/$p/comm"; done)"
    else
        echo "ok   $name"
    fi
    kill -TERM "$launcher_pid" 2>>"$work/discarded" || true
    wait "$launcher_pid" 2>>"$work/discarded" || true
    [ -z "$(leftovers)" ] || fail "$name: left behind: $(leftovers)"
}

mkdir "$work/empty" "$work/files"
cp "$work/own.tvl" "$work/files/мои слова.tvl"
printf 'кот - Мурлычет на печке\n' >"$work/files/список.txt"
"$tool" build "$work/files/список.txt" "$work/expected.tvl" >>"$work/discarded"
comes_up "the bundled dictionary, from a folder without one" "$work/empty" "$bundled" \
    "$(od -An -tx1 "$bundled/descriptor.tvl")"
comes_up "a dictionary named on the command line" "$work/files" "" "$own_bytes" "мои слова.tvl"
comes_up "a word list named on the command line" "$work/files" "" \
    "$(od -An -tx1 "$work/expected.tvl")" список.txt

fi

[ "$failures" -eq 0 ]
