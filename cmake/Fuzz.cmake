# The fuzz targets are plain functions. `fuzz-tests` replays their stored cases in every build, and PELVAR_FUZZ
# makes a libFuzzer program of each.
option(PELVAR_FUZZ "Build the libFuzzer programs" OFF)

pelvar_library(fuzz_server tests/fuzz/server USES server test_support)
pelvar_library(fuzz_game tests/fuzz/game USES engine hosted records game test_support)
pelvar_library(fuzz_voice tests/fuzz/voice USES server hosted test_support)
pelvar_program(fuzz-tests tests/fuzz/replay fuzz_server fuzz_game fuzz_voice game driver GTest::gtest_main)
gtest_discover_tests(fuzz-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

if(NOT PELVAR_FUZZ)
  return()
endif()

# Only the code under test reports its coverage. Layout and drawing would drown its signal.
set(coverage -fsanitize-coverage=inline-8bit-counters,pc-table)
foreach(folder server protocol)
  pelvar_sources(sources src/${folder})
  set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_OPTIONS ${coverage},trace-cmp)
endforeach()
foreach(folder hosted/rooms hosted/voice game/match game/online/seats game/online/reconnect records
       game/social/messages engine/text)
  pelvar_sources(sources src/${folder})
  set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_OPTIONS ${coverage})
endforeach()

function(pelvar_fuzzer target)
  add_executable(fuzz-${target} tests/fuzz/Main.cpp)
  target_compile_definitions(fuzz-${target} PRIVATE FUZZ_TARGET=${target})
  target_link_libraries(fuzz-${target} PRIVATE ${ARGN})
  target_link_options(fuzz-${target} PRIVATE -fsanitize=fuzzer)
endfunction()

pelvar_fuzzer(Messages fuzz_server)
pelvar_fuzzer(Forms fuzz_server)
foreach(target GiftForms FriendForms ChatForms TournamentForms RewardForms)
  pelvar_fuzzer(${target} fuzz_server)
endforeach()
pelvar_fuzzer(Records fuzz_game game)
pelvar_fuzzer(RoomCalls fuzz_game game driver)
pelvar_fuzzer(Voice fuzz_voice)
