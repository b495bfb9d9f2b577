#pragma once

struct ConfigConexao;

// Engine settings kept in the database header, for the bulk load: with
// asynchronous writes and a larger page cache a large city is written in half
// the time. ConcluiCarga gives the cache back to the engine's default; the
// writes stay asynchronous, as the connection layer creates test and demo
// databases. Nothing may be attached to the database while they change.
void PreparaCarga(const ConfigConexao& config);
void ConcluiCarga(const ConfigConexao& config);
