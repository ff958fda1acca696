"use client";

import { useEffect, useRef, useState } from "react";
import { failureText, saveBlob, useSubmissionKey } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Card, CardContent } from "@/ui";
import { importApi, type ImportCommitResult, type ImportOptions, type ImportParseResult, type ImportPreview } from "../api";
import type { ImportKind, ImportSource } from "../fields";
import { IMPORT_FILE_MAX_BYTES, keptCopyOf } from "../file-bytes";
import { useImportCategories } from "../hooks/useImportCategories";
import { CSV_TYPE, detectImportMapping, errorRowsCsv, importOptionsOf, importTemplate } from "../rules";
import { IMPORT_KIND_TEXTS, IMPORT_TEXTS as T } from "../texts";
import { ImportAlert } from "./ImportAlert";
import { ImportDoneStep } from "./ImportDoneStep";
import { ImportMappingStep, type MappingChoices } from "./ImportMappingStep";
import { ImportPreviewStep } from "./ImportPreviewStep";
import { ImportStepBar, type ImportStep } from "./ImportStepBar";
import { ImportUploadStep } from "./ImportUploadStep";

const NO_CHOICES: MappingChoices = { mapping: {}, preset: "", updateExisting: false, direction: "receivable", defaultCategoryId: "" };

// Upload, mapping, preview, commit. The file is copied into memory when it is chosen and that
// copy goes with each call, so the commit writes exactly the rows the preview showed.
export function ImportWizard({ kind }: { kind: ImportKind }) {
  const toast = useToast();
  const commitKey = useSubmissionKey();
  const [step, setStep] = useState<ImportStep>("upload");
  const [file, setFile] = useState<{ copy: File; serial: number } | null>(null);
  const [parsed, setParsed] = useState<ImportParseResult | null>(null);
  const [choices, setChoices] = useState<MappingChoices>(NO_CHOICES);
  // The preview's answer with the options it was asked with: the commit sends those same options.
  const [preview, setPreview] = useState<{ answer: ImportPreview; options: ImportOptions } | null>(null);
  const [result, setResult] = useState<ImportCommitResult | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // Set at once, before React redraws: a second click of the same frame finds it taken.
  const running = useRef(false);
  const serial = useRef(0);
  const { categories, loadedFor } = useImportCategories(choices.direction, kind === "titles" && parsed !== null);

  useEffect(() => {
    if (loadedFor === null) return;
    setChoices((current) => ({
      ...current,
      defaultCategoryId: categories.some((category) => category.id === current.defaultCategoryId) ? current.defaultCategoryId : (categories[0]?.id ?? ""),
    }));
  }, [categories, loadedFor]);

  async function run<T>(call: () => Promise<T>, fallback: string, done: (answer: T) => void, failed?: (error: unknown) => void) {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setError(null);
    try {
      done(await call());
    } catch (problem) {
      setError(failureText(problem, fallback));
      failed?.(problem);
    } finally {
      running.current = false;
      setBusy(false);
    }
  }

  function options(): ImportOptions {
    // A category of a list not yet answered for the chosen direction is not sent.
    const category = loadedFor === choices.direction && categories.some((c) => c.id === choices.defaultCategoryId) ? choices.defaultCategoryId : null;
    return importOptionsOf(kind, choices.mapping, choices.updateExisting, choices.direction, category);
  }

  function restart() {
    setStep("upload");
    setFile(null);
    setParsed(null);
    setPreview(null);
    setResult(null);
    setChoices(NO_CHOICES);
    setError(null);
    commitKey.forget();
  }

  function choose(chosen: File, input: HTMLInputElement) {
    // Read and sent, a file past the bound would only come back as a refusal of the whole request.
    if (chosen.size > IMPORT_FILE_MAX_BYTES) {
      setError(T.fileTooLarge);
      input.value = "";
      return;
    }
    void run(
      async () => {
        const copy = await keptCopyOf(chosen);
        return { copy, answer: await importApi.parse(kind, copy) };
      },
      T.parseFailed,
      ({ copy, answer }) => {
        serial.current += 1;
        setFile({ copy, serial: serial.current });
        setParsed(answer);
        setChoices({ ...NO_CHOICES, mapping: { ...answer.mapping }, preset: answer.preset ?? "" });
        setStep("mapping");
      },
      () => {
        input.value = "";
      },
    );
  }

  function setPreset(preset: ImportSource | "") {
    setChoices((current) => (preset === "" || !parsed ? { ...current, preset } : { ...current, preset, mapping: detectImportMapping(parsed.headers, kind, preset) }));
  }

  function askPreview() {
    if (!file) return;
    const sent = options();
    void run(() => importApi.preview(kind, file.copy, sent), T.previewFailed, (answer) => {
      setPreview({ answer, options: sent });
      setStep("preview");
    });
  }

  function commit() {
    if (!file || !preview) return;
    const sent = preview.options;
    const key = commitKey.keyFor({ file: file.serial, options: sent });
    void run(
      () => importApi.commit(kind, file.copy, sent, key),
      T.commitFailed,
      (answer) => {
        commitKey.forget();
        setResult(answer);
        setStep("done");
        toast(T.committed(answer.created, answer.updated));
      },
      commitKey.settle,
    );
  }

  return (
    <Card>
      <CardContent className="space-y-5 p-5">
        <ImportStepBar step={step} />
        <ImportAlert text={error} />
        {step === "upload" && (
          <ImportUploadStep
            kind={kind}
            busy={busy}
            onFile={choose}
            onTemplate={() => void saveBlob(new Blob([importTemplate(kind)], { type: CSV_TYPE }), IMPORT_KIND_TEXTS[kind].templateFile)}
          />
        )}
        {step === "mapping" && parsed && file && (
          <ImportMappingStep
            kind={kind}
            fileName={file.copy.name}
            parsed={parsed}
            choices={choices}
            categories={loadedFor === choices.direction ? categories : []}
            busy={busy}
            onPreset={setPreset}
            onColumn={(field, column) => setChoices((current) => ({ ...current, preset: "", mapping: { ...current.mapping, [field]: column } }))}
            onChange={(change) => setChoices((current) => ({ ...current, ...change }))}
            onPreview={askPreview}
            onChangeFile={restart}
          />
        )}
        {step === "preview" && preview && <ImportPreviewStep preview={preview.answer} busy={busy} onBack={() => setStep("mapping")} onCommit={commit} />}
        {step === "done" && result && (
          <ImportDoneStep
            kind={kind}
            result={result}
            onAnother={restart}
            onDownloadErrors={() => void saveBlob(new Blob([errorRowsCsv(result)], { type: CSV_TYPE }), T.errorsFile(kind))}
          />
        )}
      </CardContent>
    </Card>
  );
}
