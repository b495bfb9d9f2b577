#pragma once

class AplicacaoRor;

// The windowed program: start-up in its fixed order, then the main window
// and the message loop. Answers the exit status.
int ExecutaPrograma(AplicacaoRor& app);
