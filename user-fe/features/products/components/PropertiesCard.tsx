"use client";

import type { ProductAttribute } from "@/shared/records";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { AttributeValueMap } from "../attribute-values";
import { FORM_TEXTS as T } from "../form-texts";
import { AttributeFields } from "./AttributeFields";

export interface PropertiesCardProps {
  attributes: readonly ProductAttribute[];
  values: AttributeValueMap;
  onChange: (attributeId: string, value: string) => void;
  missingText: string | null;
}

// Shown only when the category has properties to fill.
export function PropertiesCard({ attributes, values, onChange, missingText }: PropertiesCardProps) {
  if (attributes.length === 0) return null;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.propertiesCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <AttributeFields attributes={attributes} values={values} onChange={onChange} idPrefix="product-attr" />
        {missingText && (
          <p role="alert" className="text-xs text-status-rejected">
            {missingText}
          </p>
        )}
      </CardContent>
    </Card>
  );
}
