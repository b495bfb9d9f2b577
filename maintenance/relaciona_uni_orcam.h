#pragma once

#include "maintenance/janela_relacionamento.h"

#include <QHash>

// Budget units (TABUNIDADE) to the court's kind of unit, CODTCE "01" to "12".
class TFrmRelacionaUniOrcam : public JanelaRelacionamento {
    Q_OBJECT
public:
    TFrmRelacionaUniOrcam(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);

protected:
    void preencheLegenda(QListWidget& lista) override;
    bool validaCodigo(int linha, const QVariant& novo) override;
};

// Revenue allocations (RECDIS) to the court's budget unit, TIPO_TCE: an
// analytic unit only, optionally copied at once to every allocation of the
// same entity.
class TFrmRelacionaRecUniOrcam : public JanelaRelacionamento {
    Q_OBJECT
public:
    TFrmRelacionaRecUniOrcam(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);

protected:
    void antesDeCarregar() override;
    bool validaCodigo(int linha, const QVariant& novo) override;
    void codigoAlterado(int linha, const QVariant& anterior) override;

private:
    QHash<QString, QString> nomesReceita_;  // cdsRecTab: CODRE -> NOMRE of the valid chart codes
};

// Entities (TABEMPRESA) to the court's budget unit, TIPO_TCE4.
class TFrmRelacionaEntUniOrcam : public JanelaRelacionamento {
    Q_OBJECT
public:
    TFrmRelacionaEntUniOrcam(Tdm& dm, Mensageiro& mensageiro, QWidget* pai = nullptr);
};
