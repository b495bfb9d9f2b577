#pragma once

class Mensageiro;
class TFrmPrincipalRS;
class Tdm;

// Hands the main window the units-of-measure, budget-unit relationship,
// journal numbering and supplementary-files windows for its " Unid. Medida",
// " Orgãos", "Unid. Orçam. p/ Receitas", "Unid. Orçam. p/ Entidades",
// "Sequência Contábil" and "Arq. Suplementares" buttons.
void InstalaJanelasManutencao(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro);
