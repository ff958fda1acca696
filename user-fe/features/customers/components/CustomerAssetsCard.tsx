"use client";

import { Car, Pencil, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import type { AssetConfig, CustomerAsset } from "@/shared/records";
import { Badge, Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog, useLatestLoad } from "@/ui";
import { customersApi, type CustomerAssetBody } from "../api";
import { assetLabel } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";
import { AssetForm } from "./AssetForm";

export interface CustomerAssetsCardProps {
  customerId: string;
  config: AssetConfig;
}

type OpenForm = { kind: "new" } | { kind: "edit"; assetId: string } | null;

function fieldLine(asset: CustomerAsset, config: AssetConfig): string {
  return config.fields
    .filter((field) => (asset.attributes[field.key] ?? "").trim() !== "")
    .map((field) => `${field.label}: ${asset.attributes[field.key]}`)
    .join(" · ");
}

export function CustomerAssetsCard({ customerId, config }: CustomerAssetsCardProps) {
  // A list that cannot be read shows none, and what is added then still shows.
  const { state, set: setAssets } = useLatestLoad(customerId, () => customersApi.listCustomerAssets(customerId).catch((): CustomerAsset[] => []), { delay: "now" });
  const assets: CustomerAsset[] = state.status === "ready" ? state.value : [];
  const [form, setForm] = useState<OpenForm>(null);
  const [removing, setRemoving] = useState<CustomerAsset | null>(null);
  const [removeBusy, setRemoveBusy] = useState(false);

  const saveNew = async (body: CustomerAssetBody) => {
    const created = await customersApi.createCustomerAsset(customerId, body);
    setAssets((current) => [...current, created]);
    setForm(null);
  };

  const saveEdited = (assetId: string) => async (body: CustomerAssetBody) => {
    const updated = await customersApi.updateCustomerAsset(customerId, assetId, body);
    setAssets((current) => current.map((asset) => (asset.id === assetId ? updated : asset)));
    setForm(null);
  };

  const confirmRemove = async () => {
    if (!removing) return;
    setRemoveBusy(true);
    try {
      const { deleted } = await customersApi.deleteCustomerAsset(customerId, removing.id);
      setAssets((current) =>
        deleted ? current.filter((asset) => asset.id !== removing.id) : current.map((asset) => (asset.id === removing.id ? { ...asset, active: false } : asset)),
      );
    } catch {
      // A failed removal leaves the list as it was.
    } finally {
      setRemoveBusy(false);
      setRemoving(null);
    }
  };

  const noun = config.nounSingular.toLowerCase();
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between">
        <CardTitle className="flex items-center gap-2">
          <Car className="size-4" />
          {config.nounPlural}
        </CardTitle>
        {form === null && (
          <Button size="sm" variant="secondary" onClick={() => setForm({ kind: "new" })}>
            <Plus />
            {config.nounSingular}
          </Button>
        )}
      </CardHeader>
      <CardContent className="space-y-3">
        {assets.length === 0 && form?.kind !== "new" && <p className="text-sm text-muted-fg">{`Nenhum ${noun} cadastrado.`}</p>}
        {assets.map((asset) =>
          form?.kind === "edit" && form.assetId === asset.id ? (
            <AssetForm key={asset.id} config={config} asset={asset} onSave={saveEdited(asset.id)} onCancel={() => setForm(null)} />
          ) : (
            <div key={asset.id} className="flex items-start justify-between gap-3 rounded-md border p-3">
              <div className="space-y-0.5 text-sm">
                <p>
                  {asset.identifier && <span className="mr-2 font-mono">{asset.identifier}</span>}
                  {asset.description}
                  {!asset.active && (
                    <Badge variant="secondary" className="ml-2">
                      {T.inactive}
                    </Badge>
                  )}
                </p>
                {fieldLine(asset, config) && <p className="text-xs text-muted-fg">{fieldLine(asset, config)}</p>}
                {asset.notes && <p className="text-xs text-muted-fg">{asset.notes}</p>}
              </div>
              {form === null && (
                <div className="flex gap-1">
                  <Button size="icon" variant="ghost" aria-label={T.assetEditPrefix + assetLabel(asset)} onClick={() => setForm({ kind: "edit", assetId: asset.id })}>
                    <Pencil />
                  </Button>
                  <Button size="icon" variant="ghost" aria-label={T.assetRemovePrefix + assetLabel(asset)} onClick={() => setRemoving(asset)}>
                    <Trash2 />
                  </Button>
                </div>
              )}
            </div>
          ),
        )}
        {form?.kind === "new" && <AssetForm config={config} asset={null} onSave={saveNew} onCancel={() => setForm(null)} />}
      </CardContent>
      <ConfirmDialog
        open={removing !== null}
        title={`${T.assetRemovePrefix}${noun}`}
        message={removing ? `${T.assetRemovePrefix}${assetLabel(removing)}?` : ""}
        confirmLabel={T.assetRemoveConfirm}
        variant="destructive"
        loading={removeBusy}
        onConfirm={() => void confirmRemove()}
        onClose={() => setRemoving(null)}
      />
    </Card>
  );
}
