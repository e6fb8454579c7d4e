#pragma once
// Saving the social-benefit table into the ledger trab_intereses: one row
// per worker and month, keyed by ti_id_trabajador, ti_periodo and ti_anio.
#include "bd/resultado.h"

class Hoja;

// Stores every month row of the table on `h` (a row whose column 16 holds
// the worker id; column 1 its month "MM/YYYY"): the days (column 9), the
// guarantee (10), the advances (11), the interest (14) and the balance (15)
// as the sheet shows them, the amounts at two decimals (halves to the even
// cent) and the days as a whole number (halves away from zero). A month
// already in the ledger is updated in those five columns alone (a row the
// update matches counts, changed or not); another is inserted. Everything
// runs in one transaction with one update and one insert statement: a
// failure (a cell without a number, a statement refused) leaves the ledger
// as it was. Answers the month rows stored.
Resultado<int> guardar_intereses(const Hoja& h);
