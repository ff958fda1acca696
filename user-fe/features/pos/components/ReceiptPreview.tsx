import { paperProfile, renderReceiptText, type PrintDocument } from "@/shared/printing";

// The printout as it will come out of the roll.
export function ReceiptPreview({ document }: { document: PrintDocument }) {
  return (
    <pre data-receipt={document.kind} className="overflow-x-auto rounded-[var(--radius)] bg-white p-3 font-mono text-[10px] leading-snug text-black shadow">
      {renderReceiptText(document, paperProfile(document.paper))}
    </pre>
  );
}
