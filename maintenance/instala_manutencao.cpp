/*
 * Registers six modal windows on the main window, each under the object name of the button that
 * opens it. The main window receives factories rather than built windows, so a window is created
 * only when its factory is called.
 */
#include "maintenance/instala_manutencao.h"

#include "app/gui/principal.h"
#include "maintenance/cadastro.h"
#include "maintenance/cadastro_material.h"
#include "maintenance/num_contabil.h"
#include "maintenance/relaciona_uni_orcam.h"

void InstalaJanelasManutencao(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro)
{
    // The factories capture these two pointers, so dm and mensageiro must outlive every call to
    // them.
    Tdm* d = &dm;
    Mensageiro* m = &mensageiro;
    principal.defineJanelaModal(QStringLiteral("btnUnidMedida"),
                                [d, m] { return std::make_unique<TFrmCadastroMaterial>(*d, *m); });
    principal.defineJanelaModal(QStringLiteral("btnOrgaos"),
                                [d, m] { return std::make_unique<TFrmRelacionaUniOrcam>(*d, *m); });
    principal.defineJanelaModal(QStringLiteral("btnUnidOrcReceitas"),
                                [d, m] { return std::make_unique<TFrmRelacionaRecUniOrcam>(*d, *m); });
    principal.defineJanelaModal(QStringLiteral("btnUnidOrcEntidades"),
                                [d, m] { return std::make_unique<TFrmRelacionaEntUniOrcam>(*d, *m); });
    principal.defineJanelaModal(QStringLiteral("btnSequenciaContabil"),
                                [d, m] { return std::make_unique<TFrmNumContabil>(*d, *m); });
    principal.defineJanelaModal(QStringLiteral("btnArqSuplementares"),
                                [d, m] { return std::make_unique<TFrmCadastro>(*d, *m); });
}
