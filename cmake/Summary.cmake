# What this build has and what it goes without, printed at the end of configuring: a test that
# finds no tool it needs passes as skipped, which says nothing unless someone reads why.

add_feature_info("Google Benchmark" benchmark_FOUND "the programs of bench/ (make bench, make figures)")
add_feature_info(libacl ACL_LIBRARY "a rewritten file keeps its access control list")
add_feature_info(libattr ATTR_LIBRARY "a rewritten file keeps its extended attributes")
add_feature_info("Scalar check/ scans" KOLVARIN_CHECK_SCALAR
                 "check/ built without SSE2, the path that other processors take")
add_feature_info(Fuzzers KOLVARIN_FUZZ "libFuzzer targets (clang)")
add_feature_info(Hardening KOLVARIN_HARDENING "Debian's hardening flags")

# Tools the tests use when the machine has them; scripts/setup-deps.sh installs them all.
find_program(KOLVARIN_CHROMIUM chromium)
find_program(KOLVARIN_CHROMEDRIVER chromedriver)
find_program(KOLVARIN_LINTIAN lintian)
set(KOLVARIN_HAS_BROWSER OFF)
if(KOLVARIN_CHROMIUM AND KOLVARIN_CHROMEDRIVER)
  set(KOLVARIN_HAS_BROWSER ON)
endif()
add_feature_info("Headless Chromium" KOLVARIN_HAS_BROWSER
                 "the browser tests compare pages before and after (skipped without it)")
add_feature_info(lintian KOLVARIN_LINTIAN "Debian's checks of the built package")
add_feature_info(clang-format CLANG_FORMAT "the clang_format test")
add_feature_info(desktop-file-validate DESKTOP_FILE_VALIDATE "the desktop entry's test")
add_feature_info(appstreamcli APPSTREAMCLI "the AppStream metadata's test")

# Qt's own optional look-ups (Vulkan, XKB...) are left out: they say nothing of this build.
feature_summary(WHAT REQUIRED_PACKAGES_FOUND ENABLED_FEATURES DISABLED_FEATURES)
