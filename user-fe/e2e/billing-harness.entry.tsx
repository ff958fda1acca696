// Bundled into the page by billing.e2e.ts: the title-boletos dialog as the finance pages will open
// it, under the notices provider, with a call the test makes to open it for a title.

import { useState } from "react";
import { createRoot } from "react-dom/client";
import { TitleBoletosDialog } from "../features/billing";
import { ToastProvider } from "../shared/store-context";

declare global {
  interface Window {
    __openTitleBoletos?: (titleId: string) => void;
  }
}

function Harness() {
  const [titleId, setTitleId] = useState<string | null>(null);
  window.__openTitleBoletos = setTitleId;
  return <TitleBoletosDialog titleId={titleId} onClose={() => setTitleId(null)} />;
}

const container = document.createElement("div");
container.id = "app-root";
document.body.appendChild(container);
// A second React root on the app's page: its ids must not meet the app's own (both would
// count from the same start and a label would point at the other root's field).
createRoot(container, { identifierPrefix: "harness-" }).render(
  <ToastProvider>
    <Harness />
  </ToastProvider>,
);
