"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { platform, type PrinterInfo } from "@/shared/platform";
import { Label, Select } from "@/ui";
import { PREVIEW_TEXTS as T } from "../texts";

const printerLabel = (printer: PrinterInfo) =>
  `${printer.name} (${printer.port})` + (printer.isDefault ? T.defaultPrinter : "");

export function PrinterPicker({ value, onChange }: { value: string | null; onChange: (printer: string) => void }) {
  const [printers, setPrinters] = useState<PrinterInfo[] | null>(null);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    let alive = true;
    platform.listPrinters().then(
      (list) => {
        if (!alive) return;
        setPrinters(list);
        const preselected = list.find((printer) => printer.isDefault) ?? list[0];
        if (preselected) onChange(preselected.name);
      },
      (failure: unknown) => {
        if (alive) setError(apiErrorMessage(failure, T.listFailed));
      },
    );
    return () => {
      alive = false;
    };
    // The list is read once; the choice afterwards is the user's.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div className="flex flex-col gap-1">
      <Label htmlFor="preview-printer">{T.printer}</Label>
      <Select
        id="preview-printer"
        value={value ?? ""}
        onChange={(event) => onChange(event.target.value)}
        options={(printers ?? []).map((printer) => ({ value: printer.name, label: printerLabel(printer) }))}
      />
      {error && (
        <p role="alert" className="text-sm text-status-rejected">
          {error}
        </p>
      )}
    </div>
  );
}
