#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class Conexao;
class GradePesquisa;
class Mensageiro;

// The entity whose code was typed in a field; none when no entity has it (a
// text that is no whole number, or out of the code's range, has none).
struct EntidadeDigitada {
    QString nome;
    bool semTipo;  // its TIPO is blank: the files cannot tell what it is
};
std::optional<EntidadeDigitada> ProcuraEntidadeDigitada(Conexao& conexao, const QString& codigo);
// The box shown for an entity without a type, and where to set it.
void AvisaEntidadeSemTipo(Mensageiro& mensageiro);
// The description of the group of entities whose code was typed; none when
// no group has it.
std::optional<QString> ProcuraGrupoDigitado(Conexao& conexao, const QString& codigo);

// Picks an accounting entity. On OK the chosen row is the grid's current one.
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Conexao& conexao, QWidget* pai = nullptr);

    QString empresa() const;
    QString nome() const;
    GradePesquisa& grade() const { return *cdsLocEmpresa_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void confirma();

    GradePesquisa* cdsLocEmpresa_;
};
