#pragma once

class Mensageiro;
class TFrmPrincipalRS;
class Tdm;

// Hands the main window the units-of-measure and budget-unit relationship
// windows for its " Unid. Medida", " Orgãos", "Unid. Orçam. p/ Receitas" and
// "Unid. Orçam. p/ Entidades" buttons.
void InstalaJanelasManutencao(TFrmPrincipalRS& principal, Tdm& dm, Mensageiro& mensageiro);
