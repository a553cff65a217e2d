#include <QtQuickTest>

// The computations of the screens (encodings, scales, texts), run from the
// compiled-in JavaScript files.
QUICK_TEST_MAIN(tst_screenlogic)
