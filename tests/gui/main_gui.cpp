// The windows need the program's own application object (its error handler
// included) before any test runs.

#include "app/gui/aplicacao.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs the binary outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    AplicacaoRor app(argc, argv);
    return RUN_ALL_TESTS();
}
