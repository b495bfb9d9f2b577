#pragma once

// Routes SIGINT and SIGTERM to PedidoDeParadaExterno() instead of ending the
// process. The Firebird client installs handlers of its own for both once it
// is loaded and answers them by shutting every connection down (a run would
// end as a database error); its shutdown is declined here when the reason is
// a signal, so the run can stop between files with its locks restored and no
// partial file. A second signal while a stop is already pending ends the
// process at once, as the user expects from pressing Ctrl+C twice.
void DesviaSinaisParaParada();
