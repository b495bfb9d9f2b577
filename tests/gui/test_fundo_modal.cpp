// Dialogs shown over the dimmed background, nested up to its five levels.

#include "app/gui/fundo_modal.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>

namespace {

// A dialog that, once shown at level `nivel`, opens the next one through the
// background, notes what that call answered and how many levels were open,
// then closes with 100 + nivel.
class Encadeado : public QDialog {
public:
    Encadeado(int nivel, std::array<int, 7>& respostas, std::array<int, 7>& abertos)
        : nivel_(nivel), respostas_(respostas), abertos_(abertos)
    {
    }

protected:
    void showEvent(QShowEvent* evento) override
    {
        QDialog::showEvent(evento);
        QTimer::singleShot(0, this, [this] {
            abertos_[nivel_] = NiveisDeFundoAbertos();
            Encadeado proximo(nivel_ + 1, respostas_, abertos_);
            respostas_[nivel_ + 1] = MostraComFundo(&proximo);
            done(100 + nivel_);
        });
    }

private:
    int nivel_;
    std::array<int, 7>& respostas_;
    std::array<int, 7>& abertos_;
};

TEST(MostraComFundo, FiveLevelsNestAndTheSixthAnswersZeroWithoutShowing)
{
    std::array<int, 7> respostas{};
    std::array<int, 7> abertos{};
    Encadeado primeiro(1, respostas, abertos);
    respostas[1] = MostraComFundo(&primeiro);

    EXPECT_EQ(respostas[6], 0);  // the sixth dialog was never shown
    for (int nivel = 1; nivel <= 5; ++nivel) {
        SCOPED_TRACE(nivel);
        EXPECT_EQ(respostas[nivel], 100 + nivel);
        EXPECT_EQ(abertos[nivel], nivel);
    }
    EXPECT_EQ(NiveisDeFundoAbertos(), 0);
}

// Rejects a dialog as soon as it is shown.
class Rejeita : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show)
            QTimer::singleShot(0, static_cast<QDialog*>(objeto), &QDialog::reject);
        return false;
    }
};

TEST(MostraComFundo, ARejectedWindowAnswersZeroAndFreesItsLevel)
{
    QDialog janela;
    Rejeita rejeita;
    janela.installEventFilter(&rejeita);
    EXPECT_EQ(MostraComFundo(&janela), 0);
    EXPECT_EQ(NiveisDeFundoAbertos(), 0);
}

}  // namespace
