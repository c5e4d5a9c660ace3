# libFuzzer targets over the table loader, the remote configuration document and the driver's
# script reader, built from the game's own sources (tools/fuzz.sh configures and runs them).
add_library(ip_fuzz_data STATIC
  ${CMAKE_SOURCE_DIR}/src/data/TableParser.cpp ${CMAKE_SOURCE_DIR}/src/data/TableCatalog.cpp
  ${CMAKE_SOURCE_DIR}/src/data/RemoteDocument.cpp ${IRONPULSE_EMBEDDED})
target_include_directories(ip_fuzz_data PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(ip_fuzz_data PRIVATE nlohmann_json::nlohmann_json)

add_library(ip_fuzz_driver STATIC ${CMAKE_SOURCE_DIR}/src/app/ScriptDriver.cpp ${CMAKE_SOURCE_DIR}/src/app/TextFile.cpp)
target_link_libraries(ip_fuzz_driver PUBLIC ip_engine)

foreach(target tables remote_document script)
  add_executable(fuzz_${target} ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_${target}.cpp)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
target_link_libraries(fuzz_tables PRIVATE ip_fuzz_data)
target_link_libraries(fuzz_remote_document PRIVATE ip_fuzz_data)
target_link_libraries(fuzz_script PRIVATE ip_fuzz_driver)
