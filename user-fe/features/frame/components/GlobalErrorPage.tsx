"use client";

import { ROUTE_TEXTS as T } from "@/shared/routes";

// Replaces the whole document when the root layout fails, so it brings its own and styles
// itself inline: the style sheet may be what is missing.
export function GlobalErrorPage({ reset }: { reset: () => void }) {
  return (
    <html lang="pt-BR">
      <body style={{ margin: 0, background: "#f8fafc", color: "#0f172a", fontFamily: "system-ui, -apple-system, 'Segoe UI', sans-serif" }}>
        <div style={{ minHeight: "100vh", display: "flex", alignItems: "center", justifyContent: "center", padding: 24 }}>
          <div style={{ maxWidth: 420, textAlign: "center" }}>
            <h1 style={{ fontSize: 18, fontWeight: 700, margin: "0 0 8px" }}>{T.globalError}</h1>
            <p style={{ fontSize: 14, color: "#475569", margin: "0 0 16px" }}>{T.globalErrorHint}</p>
            <button
              type="button"
              onClick={reset}
              style={{ background: "#0f766e", color: "#fff", border: "none", borderRadius: 6, padding: "8px 16px", fontSize: 14, cursor: "pointer" }}
            >
              {T.tryAgain}
            </button>
          </div>
        </div>
      </body>
    </html>
  );
}
