import { QRCodeSVG } from "qrcode.react";
import { Fragment, type CSSProperties } from "react";
import { cn } from "@/shared/format";
import type { BlockSize, PaperKind, PrintBlock, PrintDocument } from "../model";

// Printable width of the roll (A4 shows the 80 mm receipt as it is).
const PAGE_WIDTH_MM: Record<PaperKind, number> = { bobina80: 72, bobina58: 48, a4: 72 };

const SIZE_CLASS: Record<BlockSize, string> = { small: "text-[9px]", normal: "", large: "text-[12px]" };

// Never drawn smaller than this, on screen or on a dialog printout, whatever the block asks for.
const MIN_QR_PX = 110;
const qrPixels = (minSizeMm: number) => Math.max(MIN_QR_PX, Math.ceil((minSizeMm * 96) / 25.4));

function emphasis(block: { bold?: boolean; size?: BlockSize }) {
  return cn(block.bold && "font-bold", SIZE_CLASS[block.size ?? "normal"]);
}

function Block({ block }: { block: PrintBlock }) {
  switch (block.kind) {
    case "text":
      return (
        <div className={cn("[overflow-wrap:anywhere]", block.align === "center" && "text-center", emphasis(block))}>
          {block.text}
        </div>
      );
    case "row":
      return (
        <div className={cn("flex justify-between gap-2", emphasis(block))}>
          <span className="min-w-0 [overflow-wrap:anywhere]">{block.left}</span>
          <span className="shrink-0 text-right tabular-nums">{block.right}</span>
        </div>
      );
    case "divider":
      return <div role="separator" className="my-[6px] border-t border-dashed border-black/60" />;
    case "space":
      return <div className="h-[6px]" />;
    case "box":
      return (
        <div className={cn("border border-black px-1 py-0.5 text-center", emphasis(block))}>
          {block.lines.map((line, index) => (
            <div key={index}>{line}</div>
          ))}
        </div>
      );
    case "qrcode": {
      const size = qrPixels(block.minSizeMm);
      return (
        <div className="flex justify-center">
          <QRCodeSVG value={block.value} size={size} level="M" marginSize={1} data-receipt-qr="" />
        </div>
      );
    }
  }
}

function CutSeparator() {
  return (
    <div className="my-3 flex items-center gap-1 text-[8px]" aria-hidden="true">
      <span className="flex-1 border-t-2 border-dashed border-black" />
      corte
      <span className="flex-1 border-t-2 border-dashed border-black" />
    </div>
  );
}

function Blocks({ blocks }: { blocks: PrintBlock[] }) {
  return blocks.map((block, index) => <Block key={index} block={block} />);
}

// The receipt as a narrow monospaced page, for the screen and for the print dialog.
export function PrintDocumentView({ document }: { document: PrintDocument }) {
  const style: CSSProperties = { width: `${PAGE_WIDTH_MM[document.paper]}mm` };
  const copies = document.copies && document.copies.length > 0 ? document.copies : null;
  return (
    <div
      data-receipt={document.kind}
      style={style}
      className="bg-white px-1 py-2 font-mono text-[10px] leading-[1.4] text-black"
    >
      {copies === null ? (
        <Blocks blocks={document.blocks} />
      ) : (
        copies.map((label, index) => (
          <Fragment key={index}>
            {index > 0 && <CutSeparator />}
            <div data-receipt-copy={label}>
              <div className="mb-[6px] text-center font-bold">{label}</div>
              <Blocks blocks={document.blocks} />
            </div>
          </Fragment>
        ))
      )}
    </div>
  );
}
