// Bundled into the page by printing.e2e.ts: the interface's print provider and receipt printing,
// mounted as the application will mount them, with calls the test can make.

import { createRoot } from "react-dom/client";
import { PrintProvider, usePrint, useReceiptPrint, WarrantyTerm, type PaperKind } from "../shared/printing";
import { line, receipt } from "../shared/printing/fixtures.testing";

declare global {
  interface Window {
    __printUnderTest?: {
      receipt(paper: PaperKind, lineCount: number): Promise<string>;
      warranty(): void;
    };
  }
}

function Harness() {
  const { printReceipt } = useReceiptPrint();
  const print = usePrint();
  window.__printUnderTest = {
    async receipt(paper, lineCount) {
      const lines = Array.from({ length: lineCount }, (_, i) => line(`Produto ${i + 1}`, 1, 2.5));
      const outcome = await printReceipt(receipt({ paper, lines, total: 2.5 * lineCount, payments: [{ method: "pix", amount: 2.5 * lineCount }] }));
      return outcome.path;
    },
    warranty() {
      print(
        <WarrantyTerm
          productName="Furadeira 500 W"
          warrantyMonths={12}
          customer={{ name: "Joana Prado", document: "52998224725" }}
          companyName="Loja Exemplo"
          purchaseDate="2026-03-10T15:30:00.000Z"
        />,
      );
    },
  };
  return <p>aplicação</p>;
}

// The application's root, as app/providers.tsx renders it: a sibling of the print root.
const container = document.createElement("div");
container.id = "app-root";
document.body.appendChild(container);
// A second React root on the app's page: its ids must not meet the app's own (both would
// count from the same start and a label would point at the other root's field).
createRoot(container, { identifierPrefix: "harness-" }).render(
  <PrintProvider>
    <Harness />
  </PrintProvider>,
);
