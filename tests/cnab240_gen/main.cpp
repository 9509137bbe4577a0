// Forms need a QApplication; every test runs offscreen; the compiled translations, where a test
// asks for them, are read from the build folder.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KELTO_QM_DIR
    qputenv("KELTO_TRANSLATIONS_DIR", KELTO_QM_DIR);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
