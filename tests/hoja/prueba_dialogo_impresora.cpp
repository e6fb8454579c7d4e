// Paper sizes of document types and their page sizes.
#include "bd/consulta.h"
#include "hoja/dialogo_impresora.h"
#include "support/base_prueba.h"

// Checks the lookup of a document type's paper code in tipo_doc, with the rows the test inserts
// itself. A code the lookup cannot use comes back as 0, which tamano_pagina in turn answers with
// an invalid page.
class PapelDocumento : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
};
TAZVEL_AMBOS_TIPOS(PapelDocumento);

TEST_P(PapelDocumento, TamanoDelTipoDeDocumento)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into tipo_doc (td_tipo, td_desc, td_tamano) values "
                             "('CH','Cheque',5),('NU','Sin tamaño',NULL),('GR','Grande',300),('CE','Cero',0)"));
    EXPECT_EQ(tamano_papel_tipo_documento(c(), "CH"), 5);
    EXPECT_EQ(tamano_papel_tipo_documento(c(), "NU"), 0);
    // A stored 300 is rejected as no usable size and reads like a missing one.
    EXPECT_EQ(tamano_papel_tipo_documento(c(), "GR"), 0);
    EXPECT_EQ(tamano_papel_tipo_documento(c(), "CE"), 0);
    EXPECT_EQ(tamano_papel_tipo_documento(c(), "ZZ"), 0);
    EXPECT_EQ(tamano_papel_tipo_documento(c(), ""), 0);
    // Dropping the table makes the query itself fail; the answer is still 0 and no message is
    // shown.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table tipo_doc"));
    EXPECT_EQ(tamano_papel_tipo_documento(c(), "CH"), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST(PaginaDePapel, PaginaDelCodigo)
{
    EXPECT_EQ(tamano_pagina(1).id(), QPageSize::Letter);
    EXPECT_EQ(tamano_pagina(5).id(), QPageSize::Legal);
    EXPECT_EQ(tamano_pagina(9).id(), QPageSize::A4);
    EXPECT_EQ(tamano_pagina(20).id(), QPageSize::Comm10E);
    // Unknown codes give an invalid page instead of a default size.
    EXPECT_FALSE(tamano_pagina(0).isValid());
    EXPECT_FALSE(tamano_pagina(250).isValid());
}
