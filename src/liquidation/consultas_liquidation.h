#pragma once
// The extension points of the rooms below that this room fills: what the
// treasury's annulment of a liquidation payment releases
// (treasury/pagos_unicos.h: the worker put back, devolver_liquidados).

// Installs the release. The program calls it at start; tests that annul a
// liquidation payment call it in their set-up.
void registrar_consultas_liquidation();
