#pragma once
// How the database refused a statement, by its own error code, for the
// imports that pass some refusals over:
//  - FilaRechazada: the row itself is refused (server: a duplicate key 1062,
//    a row still referenced 1451, a reference to no row 1452, a NULL where
//    none goes 1048; desktop: any constraint failure);
//  - SentenciaErronea: the statement is in error (server: syntax 1064, an
//    unknown column 1054; desktop: any other error);
//  - Otra: anything else (a lock, the connection); Ninguna: no failure.
class Conexion;
class Consulta;

enum class ClaseError { Ninguna, FilaRechazada, SentenciaErronea, Otra };

// The class of the statement's last run on that connection.
ClaseError clase_error(Consulta& q, const Conexion& c);
