#pragma once
// A list of payment-form codes that shows what each stands for: the open
// list reads "EF  Efectivo", the closed box keeps the code (what is stored
// and what the window reads), and its tooltip names the form chosen.
class QComboBox;

void describir_formas_pago(QComboBox* combo);
