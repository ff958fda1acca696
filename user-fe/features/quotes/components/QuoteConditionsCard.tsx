"use client";

import { Card, CardContent, CardHeader, CardTitle, Input, Label, Textarea } from "@/ui";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";

export interface QuoteConditions {
  deliveryTime: string;
  paymentTerms: string;
  notes: string;
}

export function QuoteConditionsCard({ value, onChange }: { value: QuoteConditions; onChange: (changes: Partial<QuoteConditions>) => void }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.conditionsCard}</CardTitle>
      </CardHeader>
      <CardContent className="grid gap-3 sm:grid-cols-2">
        <div className="space-y-1.5">
          <Label htmlFor="quote-delivery">{T.deliveryTime}</Label>
          <Input id="quote-delivery" placeholder={T.deliveryPlaceholder} value={value.deliveryTime} onChange={(event) => onChange({ deliveryTime: event.target.value })} />
        </div>
        <div className="space-y-1.5">
          <Label htmlFor="quote-payment">{T.paymentTerms}</Label>
          <Input id="quote-payment" placeholder={T.paymentPlaceholder} value={value.paymentTerms} onChange={(event) => onChange({ paymentTerms: event.target.value })} />
        </div>
        <div className="space-y-1.5 sm:col-span-2">
          <Label htmlFor="quote-notes">{T.notes}</Label>
          <Textarea id="quote-notes" rows={3} value={value.notes} onChange={(event) => onChange({ notes: event.target.value })} />
        </div>
      </CardContent>
    </Card>
  );
}
