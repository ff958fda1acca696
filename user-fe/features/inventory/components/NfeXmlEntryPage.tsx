"use client";

import { useRouter } from "next/navigation";
import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { Product } from "@/shared/records";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions, useToast } from "@/shared/store-context";
import { LoadErrorAlert, PageHeader } from "@/ui";
import { inventoryApi } from "../api";
import { useSubmissionKey } from "@/shared/api";
import { chooseProduct, confirmPayload, confirmRefusal, initialDecisions, toggleSkip, type NfeDecisions } from "../nfe-rules";
import type { NfeImport } from "../records";
import { INVENTORY_TEXTS as T } from "../texts";
import { NfeReview } from "./NfeReview";
import { NfeUploadCard } from "./NfeUploadCard";

interface Review {
  file: File;
  nfe: NfeImport;
}

export function NfeXmlEntryPage() {
  const router = useRouter();
  const toast = useToast();
  const { hasPermission } = usePermissions();
  const submission = useSubmissionKey();
  const [review, setReview] = useState<Review | null>(null);
  const [decisions, setDecisions] = useState<NfeDecisions>({});
  const [entryDate, setEntryDate] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [uploading, setUploading] = useState(false);
  const [sending, setSending] = useState(false);

  const read = async (file: File, input: HTMLInputElement) => {
    setError(null);
    setUploading(true);
    try {
      const nfe = await inventoryApi.uploadNfeXml(file);
      setReview({ file, nfe });
      setDecisions(initialDecisions(nfe));
      setEntryDate(nfe.entryDate);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.uploadFailed));
      // Emptied, so choosing the same file again fires a change.
      input.value = "";
    } finally {
      setUploading(false);
    }
  };

  const cancel = () => {
    setReview(null);
    setDecisions({});
    setEntryDate("");
    setError(null);
  };

  const confirm = async () => {
    if (!review) return;
    const refusal = confirmRefusal(review.nfe, decisions, entryDate);
    if (refusal) {
      setError(refusal);
      return;
    }
    setError(null);
    setSending(true);
    const payload = confirmPayload(review.nfe, decisions, entryDate);
    try {
      await inventoryApi.confirmNfeXml(review.file, payload, { idempotencyKey: submission.keyFor([review.nfe.accessKey, payload]) });
      toast(T.imported(review.nfe.nfNumber));
      router.push(routes.inventory.list);
    } catch (failure) {
      submission.settle(failure);
      setError(apiErrorMessage(failure, T.confirmFailed));
      setSending(false);
    }
  };

  return (
    <div className="space-y-4">
      <PageHeader title={T.xmlTitle} />
      {error && <LoadErrorAlert message={error} />}
      {review ? (
        <NfeReview
          nfe={review.nfe}
          decisions={decisions}
          entryDate={entryDate}
          sending={sending}
          showCost={hasPermission(PERMISSIONS.VIEW_COST)}
          onEntryDate={setEntryDate}
          onPick={(itemNumber, product: Product) => setDecisions((current) => ({ ...current, [itemNumber]: chooseProduct(current[itemNumber], product) }))}
          onSkip={(itemNumber, skip) => setDecisions((current) => ({ ...current, [itemNumber]: toggleSkip(current[itemNumber], skip) }))}
          onCancel={cancel}
          onConfirm={() => void confirm()}
        />
      ) : (
        <NfeUploadCard uploading={uploading} onFile={(file, input) => void read(file, input)} />
      )}
    </div>
  );
}
