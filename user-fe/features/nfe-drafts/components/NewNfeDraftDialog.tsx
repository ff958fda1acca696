"use client";

import { useRouter } from "next/navigation";
import { useEffect, useState, type FormEvent } from "react";
import { fiscalIssuersApi, operationNaturesApi, type FiscalIssuer, type OperationNature } from "@/features/fiscal";
import { apiErrorMessage, newRequestId, useSubmissionKey } from "@/shared/api";
import { formatCnpj } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, Select } from "@/ui";
import { nfeDocumentsApi } from "../api";
import { NFE_DRAFT_TEXTS as T } from "../texts";

const ORDER_NUMBER = /^\d{1,20}$/;

export interface NewNfeDraftDialogProps {
  open: boolean;
  onClose: () => void;
}

// Stays mounted while closed: the issuer and nature chosen earlier on the page are kept, and so is
// the requestId of a preparation whose answer was lost (the same order, issuer and nature send it
// again; a corrected one gets a new id).
export function NewNfeDraftDialog({ open, onClose }: NewNfeDraftDialogProps) {
  const router = useRouter();
  const [issuers, setIssuers] = useState<FiscalIssuer[]>([]);
  const [natures, setNatures] = useState<OperationNature[]>([]);
  const [loadFailed, setLoadFailed] = useState(false);
  const [issuerId, setIssuerId] = useState("");
  const [natureId, setNatureId] = useState("");
  const [orderNumber, setOrderNumber] = useState("");
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const requestKey = useSubmissionKey(newRequestId);

  // Not useLatestLoad: the answer also settles the issuer and nature chosen, which stay across openings.
  useEffect(() => {
    if (!open) return;
    let live = true;
    setError(null);
    setLoadFailed(false);
    Promise.all([fiscalIssuersApi.listFiscalIssuers(), operationNaturesApi.listOperationNatures()]).then(
      ([issuerList, natureList]) => {
        if (!live) return;
        const active = issuerList.filter((issuer) => issuer.active);
        setIssuers(active);
        setNatures(natureList);
        setIssuerId((chosen) => (active.some((issuer) => issuer.id === chosen) ? chosen : (active[0]?.id ?? "")));
        setNatureId((chosen) => (natureList.some((nature) => nature.id === chosen) ? chosen : (natureList[0]?.id ?? "")));
      },
      () => live && setLoadFailed(true),
    );
    return () => {
      live = false;
    };
  }, [open]);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (running || !issuerId || !natureId) return;
    const number = orderNumber.trim();
    if (!ORDER_NUMBER.test(number)) {
      setError(T.invalidOrder);
      return;
    }
    const choice = { issuerId, natureId, orderNumber: number };
    const body = { requestId: requestKey.keyFor(choice), ...choice };
    setRunning(true);
    setError(null);
    try {
      const { id } = await nfeDocumentsApi.createNfeDraft(body);
      requestKey.forget();
      router.push(routes.financeiro.nfeDetail(encodeURIComponent(id)));
    } catch (failure) {
      requestKey.settle(failure);
      setError(apiErrorMessage(failure, T.assembleFailed));
    } finally {
      setRunning(false);
    }
  };

  return (
    <Dialog open={open} onClose={onClose} ariaLabel={T.dialogTitle}>
      <DialogHeader title={T.dialogTitle} onClose={onClose} />
      <form onSubmit={submit}>
        <DialogBody className="space-y-4">
          <p className="text-sm text-muted">{T.dialogText}</p>
          {loadFailed && (
            <p role="alert" className="text-sm text-status-rejected">
              {T.choicesFailed}
            </p>
          )}
          <div className="space-y-1">
            <Label htmlFor="nfe-order">{T.orderNumber}</Label>
            <Input id="nfe-order" inputMode="numeric" placeholder={T.orderPlaceholder} value={orderNumber} onChange={(event) => setOrderNumber(event.target.value)} />
          </div>
          <div className="space-y-1">
            <Label htmlFor="nfe-issuer">{T.issuer}</Label>
            <Select
              id="nfe-issuer"
              options={issuers.map((issuer) => ({ value: issuer.id, label: T.issuerOption(issuer.legalName, issuer.uf, formatCnpj(issuer.cnpj)) }))}
              placeholder={issuers.length === 0 ? T.noIssuer : undefined}
              value={issuerId}
              onChange={(event) => setIssuerId(event.target.value)}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="nfe-nature-new">{T.nature}</Label>
            <Select id="nfe-nature-new" options={natures.map((nature) => ({ value: nature.id, label: nature.description }))} value={natureId} onChange={(event) => setNatureId(event.target.value)} />
          </div>
          {error && (
            <p role="alert" className="text-sm text-status-rejected">
              {error}
            </p>
          )}
        </DialogBody>
        <DialogFooter>
          <Button type="button" variant="secondary" onClick={onClose}>
            {T.cancel}
          </Button>
          <Button type="submit" disabled={running || !issuerId || !natureId}>
            {running ? T.assembling : T.assemble}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
