"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { useState } from "react";
import { useForm } from "react-hook-form";
import type { Customer, CustomerType } from "@/shared/records";
import { Card, CardContent, CardHeader, CardTitle, Checkbox } from "@/ui";
import { customersApi } from "../api";
import { customerFormSchema, customerSaveError, editedCustomerBody, formValuesFromCustomer, type CustomerFormValues } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";
import { CustomerFormFields } from "./CustomerFormFields";
import { ErrorAlert } from "./ErrorAlert";

export const EDIT_FORM_ID = "edit-customer-form";

export interface CustomerEditFormProps {
  customer: Customer;
  onSaved: (customer: Customer) => void;
  onSavingChange: (saving: boolean) => void;
}

export function CustomerEditForm({ customer, onSaved, onSavingChange }: CustomerEditFormProps) {
  const [error, setError] = useState<string | null>(null);
  const form = useForm<CustomerFormValues>({ resolver: zodResolver(customerFormSchema), defaultValues: formValuesFromCustomer(customer) });
  const type = form.watch("type");

  const changeType = (next: CustomerType) => {
    form.setValue("type", next);
    setError(null);
    void form.trigger("document");
  };

  const save = form.handleSubmit(async (values) => {
    setError(null);
    onSavingChange(true);
    try {
      onSaved(await customersApi.updateCustomer(customer.id, editedCustomerBody(values)));
    } catch (failure) {
      setError(customerSaveError(failure, values.type));
    } finally {
      onSavingChange(false);
    }
  });

  return (
    <form id={EDIT_FORM_ID} onSubmit={save} noValidate className="space-y-4">
      <ErrorAlert text={error} />
      <CustomerFormFields register={form.register} errors={form.formState.errors} type={type} onTypeChange={changeType} />
      <Card>
        <CardHeader>
          <CardTitle>{T.statusCard}</CardTitle>
        </CardHeader>
        <CardContent>
          <Checkbox id="customer-active" label={T.activeCheckbox} {...form.register("active")} />
        </CardContent>
      </Card>
    </form>
  );
}
