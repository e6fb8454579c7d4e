#pragma once
// The extension points of the rooms below that this room fills: what the
// treasury's annulment of a liquidation payment releases
// (treasury/pagos_unicos.h: the worker put back, devolver_liquidados), and
// the liquidations that settle a run of processed payroll
// (payroll/liquidaciones_corrida.h: liquidaciones_que_saldan), which its
// deletion, a conversion over it, its adjustment and its imports refuse.

// Installs them. The program calls it at start; the liquidation tests call
// it in their set-up.
void registrar_consultas_liquidation();
