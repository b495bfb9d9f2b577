// Exceptions that escape a slot reach the application's handler, and the
// program goes on.

#include "base/erro.h"
#include "app/gui/aplicacao.h"
#include "db/erro_banco.h"
#include "tests/support/mensageiro_gravador.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test routes the application's messages to a recorder, so handled exceptions are counted
// instead of shown in a dialog.
class TratadorErros : public ::testing::Test {
protected:
    TratadorErros() { app()->setMensageiro(&gravador); }
    ~TratadorErros() override { app()->setMensageiro(nullptr); }
    static AplicacaoRor* app() { return static_cast<AplicacaoRor*>(QCoreApplication::instance()); }

    MensageiroGravador gravador;
};

TEST_F(TratadorErros, ExceptionFromAButtonIsShownAndTheProgramGoesOn)
{
    QWidget janela;
    auto* falha = new QPushButton(QStringLiteral("falha"), &janela);
    auto* cancela = new QPushButton(QStringLiteral("cancela"), &janela);
    auto* funciona = new QPushButton(QStringLiteral("funciona"), &janela);
    int cliques = 0;
    // Each connected lambda throws from inside a slot. The handler turns ErroConjunto into a
    // message, while OperacaoCancelada produces none.
    QObject::connect(falha, &QPushButton::clicked,
                     [] { throw ErroConjunto(QStringLiteral("Dataset not in edit or insert mode")); });
    QObject::connect(cancela, &QPushButton::clicked, [] { throw OperacaoCancelada(); });
    QObject::connect(funciona, &QPushButton::clicked, [&cliques] { ++cliques; });
    janela.show();

    // Two failures, one cancellation and one working click. The recorder must hold exactly the 2
    // failure messages, and the working button must still respond after the exceptions.
    QTest::mouseClick(falha, Qt::LeftButton);
    QTest::mouseClick(cancela, Qt::LeftButton);
    QTest::mouseClick(falha, Qt::LeftButton);
    QTest::mouseClick(funciona, Qt::LeftButton);

    ASSERT_EQ(gravador.mensagens.size(), 2);
    for (const MensageiroGravador::Msg& m : gravador.mensagens) {
        EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
        // The handler translates the dataset's text into the program's own message and title.
        EXPECT_EQ(m.texto, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    }
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(TratadorErros, ExceptionFromAQueuedCallIsShown)
{
    QObject contexto;
    // The lambda runs only when the event loop processes the queued call, so the exception escapes
    // from event processing and not from this line.
    QMetaObject::invokeMethod(
        &contexto, [] { throw ErroBanco(335544665, QStringLiteral("violation of PRIMARY or UNIQUE KEY")); },
        Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(gravador.mensagens.size(), 1);
    // The handler maps the database error code 335544665 to the duplicate-key message.
    EXPECT_EQ(gravador.mensagens[0].texto,
              QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
}

}  // namespace
