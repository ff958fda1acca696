"use client";

import { useState } from "react";
import { platform, type PrinterInfo } from "@/shared/platform";
import { buildTestPage, canPrintDirect, printDirect, printErrorMessage, usePrinterSettings, type PaperKind, type PrinterSettings } from "@/shared/printing";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, InfoTip, Select, Switch, useLatestLoad } from "@/ui";
import { paperColumns, printerOptions } from "../device-rules";
import { PRINTER_CARD_TEXTS as T } from "../device-texts";
import { SettingRow } from "./SettingRow";

type TestResult = { ok: boolean; text: string } | null;

// This computer's receipt printer. Rendered only where the platform prints directly; until the
// stored setting is read it shows nothing.
export function PrinterSettingsCard({ receiptPaper }: { receiptPaper: PaperKind | null | undefined }) {
  const { settings, save } = usePrinterSettings();
  const toast = useToast();
  const { state: printersLoad } = useLatestLoad("printers", () => platform.listPrinters());
  const printers: PrinterInfo[] | null = printersLoad.status === "ready" ? printersLoad.value : printersLoad.status === "error" ? [] : null;
  const [testResult, setTestResult] = useState<TestResult>(null);
  const [saveError, setSaveError] = useState(false);
  const [printing, setPrinting] = useState(false);
  const columns = paperColumns(receiptPaper);

  if (settings === null) return null;

  const change = async <K extends keyof PrinterSettings>(key: K, value: PrinterSettings[K]) => {
    setTestResult(null);
    setSaveError(false);
    try {
      await save({ ...settings, [key]: value });
      toast(T.saved);
    } catch {
      // The stored setting did not change, and the counter would go on printing with the old one.
      setSaveError(true);
    }
  };

  const printTest = async () => {
    if (!canPrintDirect(settings) || settings.printer === null) return;
    setPrinting(true);
    setTestResult(null);
    try {
      await printDirect(buildTestPage({ printer: settings.printer, paper: receiptPaper ?? undefined }), settings, { cash: true });
      setTestResult({ ok: true, text: T.testSent });
    } catch (error) {
      setTestResult({ ok: false, text: printErrorMessage(error) });
    } finally {
      setPrinting(false);
    }
  };

  return (
    <Card>
      <CardHeader className="flex-row items-center gap-2">
        <CardTitle>{T.title}</CardTitle>
        <InfoTip label={T.whyLabel}>{T.why}</InfoTip>
      </CardHeader>
      <CardContent>
        <SettingRow label={T.printer} description={T.printerHint} labelId="printer-name-label">
          <Select id="printer-name" aria-labelledby="printer-name-label" value={settings.printer ?? ""} options={printerOptions(printers)} onChange={(e) => void change("printer", e.target.value === "" ? null : e.target.value)} />
        </SettingRow>
        <SettingRow label={T.columns} description={T.columnsHint(columns)} labelId="printer-columns-label">
          <Select
            id="printer-columns"
            aria-labelledby="printer-columns-label"
            value={settings.columns === null ? "" : String(settings.columns)}
            options={[{ value: "", label: T.columnsByPaper(columns) }, ...T.columnOptions]}
            onChange={(e) => void change("columns", e.target.value === "" ? null : Number(e.target.value))}
          />
        </SettingRow>
        <SettingRow label={T.codepage} description={T.codepageHint} labelId="printer-codepage-label">
          <Select id="printer-codepage" aria-labelledby="printer-codepage-label" value={settings.codepage} options={T.codepageOptions} onChange={(e) => void change("codepage", e.target.value)} />
        </SettingRow>
        <SettingRow label={T.cut} labelId="printer-cut-label">
          <Select id="printer-cut" aria-labelledby="printer-cut-label" value={settings.cut} options={T.cutOptions} onChange={(e) => void change("cut", e.target.value as PrinterSettings["cut"])} />
        </SettingRow>
        <SettingRow label={T.copies} labelId="printer-copies-label">
          <Select id="printer-copies" aria-labelledby="printer-copies-label" value={String(settings.nonFiscalCopies)} options={T.copiesOptions} onChange={(e) => void change("nonFiscalCopies", e.target.value === "2" ? 2 : 1)} />
        </SettingRow>
        <SettingRow label={T.autoPrint} description={T.autoPrintHint} labelId="printer-auto-label">
          <Switch id="printer-auto" aria-labelledby="printer-auto-label" checked={settings.autoPrint} onCheckedChange={(on) => void change("autoPrint", on)} />
        </SettingRow>
        <SettingRow label={T.drawer} description={T.drawerHint} labelId="printer-drawer-label">
          <Switch id="printer-drawer" aria-labelledby="printer-drawer-label" checked={settings.openDrawerOnCash} onCheckedChange={(on) => void change("openDrawerOnCash", on)} />
        </SettingRow>
        <div className="space-y-2 pt-4">
          <Button variant="secondary" disabled={settings.printer === null || printing} onClick={() => void printTest()}>
            {printing ? T.testPrinting : T.testPrint}
          </Button>
          {testResult !== null && (
            <p role="status" className={testResult.ok ? "text-sm text-status-authorized" : "text-sm text-status-rejected"}>
              {testResult.text}
            </p>
          )}
          {saveError && (
            <p role="alert" className="text-sm text-status-rejected">
              {T.saveFailed}
            </p>
          )}
        </div>
      </CardContent>
    </Card>
  );
}
