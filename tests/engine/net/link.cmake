# The HTTPS tests run a cpp-httplib server (Debian's build: a shared library compiled
# with OpenSSL) and make their certificate with OpenSSL. Included by tests/CMakeLists.txt
# after engine_tests is defined; without it those tests compile to a skip notice.
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KF_CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(engine_tests PRIVATE PkgConfig::KF_CPP_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
target_compile_definitions(engine_tests PRIVATE KF_TEST_HTTPS_SERVER=1)
