#pragma once

class QDialog;

// Shows janela modally over a dimmed, translucent background that covers the
// screen's work area, and answers janela's result. Backgrounds nest up to five
// levels; asked for a sixth, it shows nothing and answers 0. The caller keeps
// janela and destroys it.
int MostraComFundo(QDialog* janela);

// How many backgrounds are open now.
int NiveisDeFundoAbertos();
