"use client";

import { ArrowLeft } from "lucide-react";
import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useMemo } from "react";
import { operationNaturesApi, type OperationNature } from "@/features/fiscal";
import { formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { AlertLine, Badge, Button, Card, CardContent, Label, LoadErrorAlert, LoadingState, PageHeader, Select, useLatestLoad } from "@/ui";
import { useNfeDraft } from "../hooks/useNfeDraft";
import { headerFieldSpec, NFE_HEADER_FIELDS, nfeDraftStatusLabel } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";
import { NfeDraftFieldInput } from "./NfeDraftFieldInput";
import { NfeDraftHistoryCard } from "./NfeDraftHistoryCard";
import { NfeDraftIssuesCard } from "./NfeDraftIssuesCard";
import { NfeDraftItemsTable } from "./NfeDraftItemsTable";
import { NfeDraftTotalsCard } from "./NfeDraftTotalsCard";

export function NfeDraftPage() {
  const id = useSearchParams().get("id");
  if (!id) {
    return (
      <div className="space-y-4">
        <PageHeader title={T.listTitle} />
        <AlertLine>{T.noId}</AlertLine>
      </div>
    );
  }
  return <NfeDraftView id={id} />;
}

const NO_NATURES: OperationNature[] = [];

function useNatures(): OperationNature[] {
  const { state } = useLatestLoad("natures", () => operationNaturesApi.listOperationNatures(), { delay: "now" });
  return state.status === "ready" ? state.value : NO_NATURES;
}

function NfeDraftView({ id }: { id: string }) {
  const state = useNfeDraft(id);
  const natures = useNatures();
  const { draft, saving, resetCount } = state;
  const natureOptions = useMemo(() => {
    if (!draft) return [];
    const list = natures.length > 0 ? natures : [{ id: draft.nature.id, description: draft.nature.description }];
    return list.map((nature) => ({ value: nature.id, label: nature.description }));
  }, [draft, natures]);

  if (state.loadFailed) return <LoadErrorAlert message={T.openFailed} onRetry={state.reload} />;
  if (!draft) return <LoadingState />;

  const readOnly = !draft.editable || saving;
  const headerInput = (key: string, multiline = false) => (
    <NfeDraftFieldInput
      key={key}
      spec={headerFieldSpec(key)}
      field={draft.header[key] ?? { value: null, suggested: null, edited: false }}
      readOnly={readOnly}
      editable={draft.editable}
      resetCount={resetCount}
      multiline={multiline}
      onSave={(text) => state.save({ header: { set: { [key]: text } } })}
      onRestore={() => state.save({ header: { restore: [key] } })}
    />
  );

  return (
    <div className="space-y-4">
      <Link href={routes.financeiro.nfe} className="inline-flex items-center gap-1 text-sm text-primary">
        <ArrowLeft aria-hidden="true" className="size-4" />
        {T.back}
      </Link>
      <PageHeader title={T.title(draft.sourceRef)} subtitle={T.subtitle(draft.issuer.legalName, draft.issuer.uf, draft.customer.name, draft.customer.uf)} />
      <div className="flex flex-wrap items-center justify-between gap-3 rounded-md border border-border bg-surface-2 px-3 py-2 text-sm">
        <p>{draft.editable ? T.banner : draft.lockReason}</p>
        <Badge variant="outline">{nfeDraftStatusLabel(draft.status)}</Badge>
      </div>
      <AlertLine
        action={
          state.conflict && (
            <Button type="button" size="sm" variant="secondary" onClick={state.reload}>
              {T.reload}
            </Button>
          )
        }
      >
        {state.saveError}
      </AlertLine>
      <div className="grid gap-4 lg:grid-cols-[1fr_20rem]">
        <div className="min-w-0 space-y-4">
          <Card>
            <CardContent className="space-y-4 pt-6">
              <div className="flex flex-wrap items-end gap-3">
                <div className="min-w-64 flex-1 space-y-1">
                  <Label htmlFor="nfe-nature">{T.nature}</Label>
                  <Select
                    id="nfe-nature"
                    options={natureOptions}
                    value={draft.nature.id}
                    disabled={readOnly}
                    onChange={(event) => {
                      if (event.target.value !== draft.nature.id) state.save({ natureId: event.target.value });
                    }}
                  />
                </div>
                <Button type="button" variant="secondary" disabled={readOnly} onClick={state.refresh}>
                  {T.reread}
                </Button>
              </div>
              <p className="text-xs text-muted">{T.fetchedAt(formatDateTime(draft.sourceFetchedAt))}</p>
              <div className="grid gap-3 sm:grid-cols-3">{NFE_HEADER_FIELDS.filter((spec) => spec.key !== "infCpl").map((spec) => headerInput(spec.key))}</div>
              {headerInput("infCpl", true)}
            </CardContent>
          </Card>
          <NfeDraftItemsTable
            draft={draft}
            readOnly={readOnly}
            resetCount={resetCount}
            onSet={(itemId, key, text) => state.save({ items: [{ itemId, set: { [key]: text } }] })}
            onRestore={(itemId, key) => state.save({ items: [{ itemId, restore: [key] }] })}
          />
        </div>
        <div className="space-y-4">
          <NfeDraftTotalsCard draft={draft} />
          <NfeDraftIssuesCard issues={draft.issues} />
          <NfeDraftHistoryCard changes={state.changes} />
        </div>
      </div>
    </div>
  );
}
