#!/usr/bin/env bash
# The retry of scripts/test (lib/ctest-with-retry) on a CTest project of its own: a test whose
# process dies by a signal before it prints runs once more, with a line that says so; a test
# that fails only sometimes, or dies after it printed, fails the run at once; a run that needs
# two retries fails.
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
cd "$work"
mkdir project
# Each test keeps a count of its runs in a file named after it.
cat >project/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(retry_check NONE)
enable_testing()
function(check name script)
  add_test(NAME ${name} COMMAND sh -c "n=$(cat ${name}.runs 2>/dev/null || echo 0); echo $((n + 1)) >${name}.runs; ${script}")
endfunction()
check(dies_once "[ $n -gt 0 ] || kill -SEGV $$; echo ran")
check(dies_once_too "[ $n -gt 0 ] || kill -ABRT $$; echo ran")
check(fails_once "[ $n -gt 0 ] || { echo 'assertion failed'; exit 1; }; echo ran")
check(dies_after_output "echo started; [ $n -gt 0 ] || kill -SEGV $$")
check(passes "echo ran")
CMAKE
cmake -S project -B build >/dev/null
cd build
retry=$root/scripts/lib/ctest-with-retry

run() { rm -f ./*.runs; "$retry" "$@" >out 2>&1 && status=0 || status=$?; }
runs() { cat "$1.runs"; }

run -R '^(dies_once|passes)$'
expect_eq "a test that died by a signal before it printed: the run passes" "$status" 0
expect_eq "... after a second run of it" "$(runs dies_once)" 2
expect_eq "... which the output says" "$(grep '^test: ' out)" \
  "test: retrying dies_once: its process died (SEGFAULT) before it printed anything"
expect_eq "... and no other test runs twice" "$(runs passes)" 1

run -R '^(fails_once|passes)$'
expect_true "a test that fails once: the run fails" [ "$status" != 0 ]
expect_eq "... without a retry" "$(runs fails_once)" 1
expect_eq "... nor a retry line" "$(grep -c '^test: ' out)" 0

run -R '^(dies_after_output|passes)$'
expect_true "a test that died after it printed: the run fails" [ "$status" != 0 ]
expect_eq "... without a retry" "$(runs dies_after_output)" 1

run -R '^(dies_once|dies_once_too)$'
expect_true "two tests that needed a retry: the run fails" [ "$status" != 0 ]
expect_eq "... each retried once" "$(runs dies_once) $(runs dies_once_too)" "2 2"
expect_true "... and the output says why" grep -q '^test: a retry was needed more than once' out
finish
