"use client";

import { useState } from "react";
import { CSOSN_OPTIONS, ORIGIN_OPTIONS } from "@/shared/sales";
import { useNfseEnabled } from "@/shared/store-context";
import { Card, CardContent, CardHeader, CardTitle, FormField, Switch } from "@/ui";
import { FORM_TEXTS as T } from "../form-texts";
import { controlOf, type ProductFormCardProps } from "./form-context";

export function FiscalCard(props: ProductFormCardProps & { lacksNcm?: boolean }) {
  const service = props.form.watch("type") === "service";
  const nfse = useNfseEnabled();
  if (service) return nfse ? <ServiceFiscalCard {...props} /> : null;
  return <GoodsFiscalCard {...props} />;
}

function ServiceFiscalCard({ form, idPrefix }: ProductFormCardProps) {
  const { register, formState } = form;
  const errors = formState.errors;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.serviceFiscalCard}</CardTitle>
        <p className="text-xs text-muted">{T.serviceFiscalNote}</p>
      </CardHeader>
      <CardContent className="grid gap-4 sm:grid-cols-2">
        <FormField
          field={{ name: "serviceCode", label: T.serviceCode, idPrefix, placeholder: T.serviceCodePlaceholder, hint: T.serviceCodeHint }}
          registration={register("serviceCode")}
          error={errors.serviceCode}
        />
        <FormField
          field={{ name: "issRate", label: T.issRate, idPrefix, type: "quantity", suffix: T.percentSuffix, placeholder: T.zeroPlaceholder, hint: T.issRateHint }}
          registration={register("issRate")}
          control={controlOf(form)}
          error={errors.issRate}
        />
        <FormField
          field={{ name: "cTribMun", label: T.cTribMun, idPrefix, placeholder: T.cTribMunPlaceholder, hint: T.cTribMunHint }}
          registration={register("cTribMun")}
          error={errors.cTribMun}
        />
        <FormField
          field={{ name: "nbs", label: T.nbs, idPrefix, placeholder: T.nbsPlaceholder, hint: T.nbsHint }}
          registration={register("nbs")}
          error={errors.nbs}
        />
      </CardContent>
    </Card>
  );
}

// On creation the switch only hides the fields; the values sent are the form's either way.
function GoodsFiscalCard({ form, mode, idPrefix, lacksNcm }: ProductFormCardProps & { lacksNcm?: boolean }) {
  const [usesDefault, setUsesDefault] = useState(mode === "create");
  const { register, formState } = form;
  const errors = formState.errors;
  const showsFields = mode === "edit" || !usesDefault;
  const percent = (name: "icmsAliquot" | "pisAliquot" | "cofinsAliquot", label: string) => (
    <FormField
      field={{ name, label, idPrefix, type: "quantity", suffix: T.percentSuffix, placeholder: T.zeroPlaceholder }}
      registration={register(name)}
      control={controlOf(form)}
      error={errors[name]}
    />
  );
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.goodsFiscalCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        {mode === "create" && (
          <label className="flex items-center gap-3 text-sm">
            <Switch checked={usesDefault} onCheckedChange={setUsesDefault} aria-label={T.defaultProfileSwitch} />
            {T.defaultProfileSwitch}
          </label>
        )}
        {mode === "edit" && lacksNcm && <p className="rounded-md bg-status-pending-bg px-3 py-2 text-sm text-status-pending">{T.lacksNcmNote}</p>}
        {showsFields ? (
          <div className="grid gap-4 sm:grid-cols-2">
            <FormField field={{ name: "ncm", label: T.ncm, idPrefix }} registration={register("ncm")} error={errors.ncm} />
            <FormField field={{ name: "cfop", label: T.cfop, idPrefix }} registration={register("cfop")} error={errors.cfop} />
            <FormField field={{ name: "cst", label: T.cst, idPrefix }} registration={register("cst")} error={errors.cst} />
            <FormField
              field={{ name: "origin", label: T.origin, idPrefix, type: "select", options: ORIGIN_OPTIONS }}
              registration={register("origin")}
              error={errors.origin}
            />
            <FormField
              field={{ name: "csosn", label: T.csosn, idPrefix, type: "select", options: CSOSN_OPTIONS }}
              registration={register("csosn")}
              error={errors.csosn}
            />
            {percent("icmsAliquot", T.icmsAliquot)}
            {percent("pisAliquot", T.pisAliquot)}
            {percent("cofinsAliquot", T.cofinsAliquot)}
          </div>
        ) : (
          <p className="text-sm text-muted">{T.defaultProfileSummary}</p>
        )}
      </CardContent>
    </Card>
  );
}
