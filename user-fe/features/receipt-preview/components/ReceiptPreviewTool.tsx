"use client";

import { useMemo, useState, type ReactNode } from "react";
import { saveBlob } from "@/shared/api";
import { platform, platformCapabilities } from "@/shared/platform";
import {
  paperProfile,
  PrintDocumentView,
  renderReceiptText,
  type CutMode,
  type EncodeProfile,
  type PaperKind,
} from "@/shared/printing";
import { encodeReceipt, hexDump } from "@/shared/printing/encode";
import { Button, Card, CardContent, CardHeader, CardTitle, Checkbox, Label, PageHeader, Select } from "@/ui";
import { SAMPLES, type SampleId } from "../samples";
import { COLUMN_OPTIONS, CUT_OPTIONS, PAPER_OPTIONS, PREVIEW_TEXTS as T } from "../texts";
import { PrinterPicker } from "./PrinterPicker";

function Field({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <Label htmlFor={id}>{label}</Label>
      {children}
    </div>
  );
}

function useEncodedSample(sampleId: SampleId, paper: PaperKind, profile: EncodeProfile, openDrawer: boolean, printer: string | null) {
  return useMemo(() => {
    const sample = SAMPLES.find((candidate) => candidate.id === sampleId) ?? SAMPLES[0];
    const document = sample.build(paper, printer ?? T.counterPrinter);
    try {
      const bytes = encodeReceipt(document, profile, { openDrawer });
      return { sample, document, bytes, text: renderReceiptText(document, profile), error: null };
    } catch (error) {
      return { sample, document, bytes: null, text: "", error: error instanceof Error ? error.message : String(error) };
    }
  }, [sampleId, paper, profile, openDrawer, printer]);
}

export function ReceiptPreviewTool() {
  const raw = platformCapabilities().directPrint;
  const [sampleId, setSampleId] = useState<SampleId>("danfe-full");
  const [paper, setPaper] = useState<PaperKind>("bobina80");
  const [columns, setColumns] = useState(paperProfile("bobina80").columns);
  const [cut, setCut] = useState<CutMode>("partial");
  const [openDrawer, setOpenDrawer] = useState(false);
  const [printer, setPrinter] = useState<string | null>(null);
  const [sendResult, setSendResult] = useState<string | null>(null);

  const profile = useMemo<EncodeProfile>(() => ({ ...paperProfile(paper), columns, cut }), [paper, columns, cut]);
  const encoded = useEncodedSample(sampleId, paper, profile, openDrawer, printer);

  const changePaper = (next: PaperKind) => {
    setPaper(next);
    setColumns(paperProfile(next).columns);
  };

  const download = () => {
    if (encoded.bytes) void saveBlob(new Blob([new Uint8Array(encoded.bytes)], { type: "application/octet-stream" }), T.downloadName);
  };

  const sendToPrinter = async () => {
    if (!printer || !encoded.bytes) return;
    const bytes = encoded.bytes;
    setSendResult(null);
    try {
      await platform.printRaw(printer, bytes, encoded.sample.label);
      setSendResult(T.sent(printer, bytes.length));
    } catch (error) {
      setSendResult(error instanceof Error ? error.message : String(error));
    }
  };

  return (
    <main className="mx-auto max-w-6xl p-6">
      <PageHeader title={T.title} />
      <div className="mb-6 flex flex-wrap items-end gap-4">
        <Field id="preview-sample" label={T.sample}>
          <Select
            id="preview-sample"
            value={sampleId}
            onChange={(event) => setSampleId(event.target.value as SampleId)}
            options={SAMPLES.map((sample) => ({ value: sample.id, label: sample.label }))}
          />
        </Field>
        <Field id="preview-paper" label={T.paper}>
          <Select id="preview-paper" value={paper} onChange={(event) => changePaper(event.target.value as PaperKind)} options={PAPER_OPTIONS} />
        </Field>
        <Field id="preview-columns" label={T.columns}>
          <Select id="preview-columns" value={String(columns)} onChange={(event) => setColumns(Number(event.target.value))} options={COLUMN_OPTIONS} />
        </Field>
        <Field id="preview-cut" label={T.cut}>
          <Select id="preview-cut" value={cut} onChange={(event) => setCut(event.target.value as CutMode)} options={CUT_OPTIONS} />
        </Field>
        <Checkbox id="preview-drawer" label={T.openDrawer} checked={openDrawer} onChange={(event) => setOpenDrawer(event.target.checked)} />
        <Button variant="outline" onClick={download} disabled={!encoded.bytes}>
          {T.download(encoded.bytes?.length ?? 0)}
        </Button>
      </div>

      {raw && (
        <div className="mb-6 flex flex-wrap items-end gap-4">
          <PrinterPicker value={printer} onChange={setPrinter} />
          <Button onClick={() => void sendToPrinter()} disabled={!printer || !encoded.bytes}>
            {T.printThermal}
          </Button>
          <Button
            variant="outline"
            onClick={() => {
              setSampleId("test-page");
              setOpenDrawer(true);
            }}
          >
            {T.prepareTestPage}
          </Button>
          {sendResult && <p role="status" className="text-sm">{sendResult}</p>}
        </div>
      )}

      {encoded.error && (
        <p role="alert" className="mb-6 text-sm text-status-rejected">
          {encoded.error}
        </p>
      )}

      <div className="grid gap-6 md:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle>{T.screenPane}</CardTitle>
          </CardHeader>
          <CardContent className="overflow-x-auto">
            <PrintDocumentView document={encoded.document} />
          </CardContent>
        </Card>
        <Card>
          <CardHeader>
            <CardTitle>{T.thermalPane}</CardTitle>
          </CardHeader>
          <CardContent className="overflow-x-auto">
            <pre data-testid="thermal-text" className="font-mono text-[11px] leading-tight">{encoded.text}</pre>
          </CardContent>
        </Card>
      </div>
      {encoded.bytes && (
        <Card className="mt-6">
          <CardHeader>
            <CardTitle>{T.hexPane}</CardTitle>
          </CardHeader>
          <CardContent>
            <pre className="font-mono text-[11px] break-all whitespace-pre-wrap">{hexDump(encoded.bytes)}</pre>
          </CardContent>
        </Card>
      )}
    </main>
  );
}
